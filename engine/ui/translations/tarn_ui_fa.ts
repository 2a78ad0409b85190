<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>tarn::ui::DesignerDialog</name>
    <message>
        <source>Report Title</source>
        <translation>عنوان گزارش</translation>
    </message>
    <message>
        <source>Page Header</source>
        <translation>سرصفحه</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>سرجدول</translation>
    </message>
    <message>
        <source>Master Data</source>
        <translation>داده اصلی</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>پاجدول</translation>
    </message>
    <message>
        <source>Report Summary</source>
        <translation>خلاصه گزارش</translation>
    </message>
    <message>
        <source>Page Footer</source>
        <translation>پاصفحه</translation>
    </message>
    <message>
        <source>New</source>
        <translation>جدید</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>ذخیره با نام...</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>اجرا</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>واگرد</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>ازنو</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>کادر متن</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>خط</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>شکل</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>نوار</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>رونوشت</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>برش</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>چسباندن</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>تکثیر</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>ویرایش</translation>
    </message>
    <message>
        <source>Align Left Edges</source>
        <translation>تراز لبه‌های چپ</translation>
    </message>
    <message>
        <source>Align Right Edges</source>
        <translation>تراز لبه‌های راست</translation>
    </message>
    <message>
        <source>Align Top Edges</source>
        <translation>تراز لبه‌های بالا</translation>
    </message>
    <message>
        <source>Align Bottom Edges</source>
        <translation>تراز لبه‌های پایین</translation>
    </message>
    <message>
        <source>Centre Horizontally</source>
        <translation>وسط‌چین افقی</translation>
    </message>
    <message>
        <source>Centre Vertically</source>
        <translation>وسط‌چین عمودی</translation>
    </message>
    <message>
        <source>Same Width</source>
        <translation>هم‌عرض</translation>
    </message>
    <message>
        <source>Same Height</source>
        <translation>هم‌ارتفاع</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>آوردن به جلو</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>بردن به عقب</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>چیدمان</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>هم‌عرض پنجره</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1٪</translation>
    </message>
    <message>
        <source>No grid</source>
        <translation>بدون شبکه</translation>
    </message>
    <message>
        <source>Grid %1 mm</source>
        <translation>شبکه %1 میلی‌متر</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>بررسی</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>توابع</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>شرح</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>زبان:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>جستجو</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>جایگزینی با</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>یافتن بعدی</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>جایگزینی</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>جایگزینی همه</translation>
    </message>
    <message>
        <source>Go to Line...</source>
        <translation>رفتن به خط...</translation>
    </message>
    <message numerus="yes">
        <source>%n replaced.</source>
        <translation>
            <numerusform>%Ln مورد جایگزین شد.</numerusform>
        </translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>رفتن به خط</translation>
    </message>
    <message>
        <source>Line:</source>
        <translation>خط:</translation>
    </message>
    <message>
        <source>Millimetres</source>
        <translation>میلی‌متر</translation>
    </message>
    <message>
        <source>Centimetres</source>
        <translation>سانتی‌متر</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>اینچ</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>ویژگی‌ها</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>اسکریپت</translation>
    </message>
    <message>
        <source>The report has unsaved changes. Save them?</source>
        <translation>گزارش تغییرات ذخیره‌نشده دارد. ذخیره شوند؟</translation>
    </message>
    <message>
        <source>No errors.</source>
        <translation>خطایی نیست.</translation>
    </message>
    <message>
        <source>Save Report As</source>
        <translation>ذخیره گزارش با نام</translation>
    </message>
    <message>
        <source>Reports (*.%1)</source>
        <translation>گزارش‌ها (*.%1)</translation>
    </message>
    <message>
        <source>Report Designer</source>
        <translation>طراح گزارش</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>بی‌نام</translation>
    </message>
    <message>
        <source>%1 could not be read. Replace it with this report?</source>
        <translation>%1 خوانده نشد. این گزارش جای آن نوشته شود؟</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 از قبل هست.
جایگزین شود؟</translation>
    </message>
    <message>
        <source>Column Header</source>
        <translation>سرستون</translation>
    </message>
    <message>
        <source>Group Header</source>
        <translation>سرگروه</translation>
    </message>
    <message>
        <source>Detail Data</source>
        <translation>داده جزئی</translation>
    </message>
    <message>
        <source>Group Footer</source>
        <translation>پاگروه</translation>
    </message>
    <message>
        <source>Child</source>
        <translation>نوار پیرو</translation>
    </message>
    <message>
        <source>Column Footer</source>
        <translation>پاستون</translation>
    </message>
    <message>
        <source>User Data Set</source>
        <translation>مجموعه داده کاربر</translation>
    </message>
    <message>
        <source>Add Data Set</source>
        <translation>افزودن مجموعه داده</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>داده‌ها</translation>
    </message>
    <message>
        <source>Drag a field onto a band to show it there</source>
        <translation>فیلدی را روی یک نوار بکشید تا همان‌جا نمایش داده شود</translation>
    </message>
    <message>
        <source>Not laid out yet: %1: %2</source>
        <translation>هنوز چیده نمی‌شود: %1: %2</translation>
    </message>
    <message>
        <source>Report Properties</source>
        <translation>ویژگی‌های گزارش</translation>
    </message>
    <message>
        <source>Check Box</source>
        <translation>کادر علامت</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>تصویر...</translation>
    </message>
    <message>
        <source>Report Options</source>
        <translation>تنظیمات گزارش</translation>
    </message>
    <message>
        <source>Variables...</source>
        <translation>متغیرها...</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>گزارش</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>صفحهٔ تازه</translation>
    </message>
    <message>
        <source>Delete Page</source>
        <translation>حذف صفحه</translation>
    </message>
    <message>
        <source>Move Page Earlier</source>
        <translation>انتقال صفحه به پیش</translation>
    </message>
    <message>
        <source>Move Page Later</source>
        <translation>انتقال صفحه به پس</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>صفحه</translation>
    </message>
    <message>
        <source>The last page cannot be deleted.</source>
        <translation>آخرین صفحه را نمی‌توان حذف کرد.</translation>
    </message>
    <message>
        <source>Delete the page %1 with everything on it?</source>
        <translation>صفحهٔ %1 با هر چه روی آن است حذف شود؟</translation>
    </message>
    <message>
        <source>The file is no PNG, JPEG or BMP picture.</source>
        <translation>این پرونده تصویر PNG، JPEG یا BMP نیست.</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>بارکد</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>انتخاب همه</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>باز کردن...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>پرونده</translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation>باز کردن گزارش</translation>
    </message>
</context>
<context>
    <name>tarn::ui::EngineMessages</name>
    <message>
        <source>Unknown identifier &apos;%1&apos;</source>
        <translation>شناسهٔ ناشناخته &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown function &apos;%1&apos;</source>
        <translation>تابع ناشناخته &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown procedure &apos;%1&apos;</source>
        <translation>رویهٔ ناشناخته &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown report variable &apos;%1&apos;</source>
        <translation>متغیر ناشناختهٔ گزارش &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown variable &apos;%1&apos;</source>
        <translation>متغیر ناشناخته &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown field &apos;%1&apos;</source>
        <translation>فیلد ناشناخته &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown class &apos;%1&apos;</source>
        <translation>کلاس ناشناخته &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Expected %1 but found %2</source>
        <translation>اینجا %1 می‌آید اما %2 آمده است</translation>
    </message>
    <message>
        <source>Not enough arguments in call to &apos;%1&apos;: at least %2 expected, %3 given</source>
        <translation>آرگومان‌های فراخوانی &apos;%1&apos; کم است: دست‌کم %2 لازم است، %3 داده شده</translation>
    </message>
    <message>
        <source>Not enough arguments in call to &apos;%1&apos;: %2 expected, %3 given</source>
        <translation>آرگومان‌های فراخوانی &apos;%1&apos; کم است: %2 لازم است، %3 داده شده</translation>
    </message>
    <message>
        <source>Too many arguments in call to &apos;%1&apos;: at most %2 expected, %3 given</source>
        <translation>آرگومان‌های فراخوانی &apos;%1&apos; زیاد است: دست‌بالا %2 لازم است، %3 داده شده</translation>
    </message>
    <message>
        <source>Too many arguments in call to &apos;%1&apos;: %2 expected, %3 given</source>
        <translation>آرگومان‌های فراخوانی &apos;%1&apos; زیاد است: %2 لازم است، %3 داده شده</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>تقسیم بر صفر</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>تقسیم عدد اعشاری بر صفر</translation>
    </message>
    <message>
        <source>Integer overflow</source>
        <translation>سرریز عدد صحیح</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>عمل نامعتبر روی عدد اعشاری</translation>
    </message>
    <message>
        <source>Invalid variant operation</source>
        <translation>عمل نامعتبر روی مقدار</translation>
    </message>
    <message>
        <source>Could not convert variant of type (%1) into type (%2)</source>
        <translation>مقدار از نوع (%1) به نوع (%2) تبدیل نشد</translation>
    </message>
    <message>
        <source>Unterminated string</source>
        <translation>رشته بسته نشده است</translation>
    </message>
    <message>
        <source>Unterminated comment</source>
        <translation>توضیح بسته نشده است</translation>
    </message>
    <message>
        <source>Invalid number</source>
        <translation>عدد نامعتبر</translation>
    </message>
    <message>
        <source>Cannot assign to this expression</source>
        <translation>به این عبارت نمی‌توان مقدار داد</translation>
    </message>
    <message>
        <source>Cannot assign to &apos;%1&apos;</source>
        <translation>به &apos;%1&apos; نمی‌توان مقدار داد</translation>
    </message>
    <message>
        <source>Object reference is empty at &apos;%1&apos;</source>
        <translation>ارجاع به شیء در &apos;%1&apos; خالی است</translation>
    </message>
    <message>
        <source>Expected index</source>
        <translation>اینجا اندیس لازم است</translation>
    </message>
    <message>
        <source>Expected report variable name</source>
        <translation>اینجا نام متغیر گزارش لازم است</translation>
    </message>
    <message>
        <source>Step limit reached</source>
        <translation>اجرا به سقف گام‌ها رسید</translation>
    </message>
    <message>
        <source>Recursion too deep</source>
        <translation>فراخوانی بازگشتی بیش از حد عمیق است</translation>
    </message>
    <message>
        <source>Run cancelled</source>
        <translation>اجرا لغو شد</translation>
    </message>
    <message>
        <source>Time limit of %1 reached</source>
        <translation>اجرا به سقف زمان %1 رسید</translation>
    </message>
    <message>
        <source>the report file does not exist</source>
        <translation>فایل گزارش وجود ندارد</translation>
    </message>
    <message>
        <source>cannot read the report file</source>
        <translation>فایل گزارش خوانده نشد</translation>
    </message>
    <message>
        <source>cannot open the report file: %1</source>
        <translation>فایل گزارش باز نشد: %1</translation>
    </message>
    <message>
        <source>not a report file: the root element is %1</source>
        <translation>فایل گزارش نیست: عنصر ریشه %1 است</translation>
    </message>
    <message>
        <source>the event handler %1 is not in the script</source>
        <translation>رویدادگردان %1 در اسکریپت نیست</translation>
    </message>
    <message>
        <source>the report has no data set %1</source>
        <translation>گزارش مجموعه دادهٔ %1 را ندارد</translation>
    </message>
    <message>
        <source>the data set %1 has no field %2</source>
        <translation>مجموعه دادهٔ %1 فیلد %2 را ندارد</translation>
    </message>
    <message>
        <source>the data set %1: %2</source>
        <translation>مجموعه دادهٔ %1: %2</translation>
    </message>
    <message>
        <source>list index out of bounds (%1)</source>
        <translation>اندیس فهرست بیرون از محدوده است (%1)</translation>
    </message>
    <message>
        <source>end of file</source>
        <translation>پایان فایل</translation>
    </message>
    <message>
        <source>end of line</source>
        <translation>پایان سطر</translation>
    </message>
    <message>
        <source>end of expression</source>
        <translation>پایان عبارت</translation>
    </message>
    <message>
        <source>string constant</source>
        <translation>رشتهٔ ثابت</translation>
    </message>
    <message>
        <source>number</source>
        <translation>عدد</translation>
    </message>
    <message>
        <source>identifier</source>
        <translation>شناسه</translation>
    </message>
    <message>
        <source>expression</source>
        <translation>عبارت</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>دستور</translation>
    </message>
    <message>
        <source>type name</source>
        <translation>نام نوع</translation>
    </message>
    <message>
        <source>file name</source>
        <translation>نام فایل</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, script line %2, column %3: %4</source>
        <translation>%1، سطر %2 اسکریپت، ستون %3: %4</translation>
    </message>
    <message>
        <source>%1, script line %2: %3</source>
        <translation>%1، سطر %2 اسکریپت: %3</translation>
    </message>
    <message>
        <source>%1, line %2, column %3: %4</source>
        <translation>%1، سطر %2، ستون %3: %4</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1، سطر %2: %3</translation>
    </message>
    <message>
        <source>the data set %1 is not in the report (a set the program that made the file supplied): the band prints no rows</source>
        <translation>مجموعه دادهٔ %1 در گزارش نیست (مجموعه‌ای که برنامهٔ سازندهٔ فایل می‌داد): نوار سطری چاپ نمی‌کند</translation>
    </message>
    <message>
        <source>data sets of class %1 are not read: bands over it print no rows</source>
        <translation>مجموعه داده‌های کلاس %1 خوانده نمی‌شوند: نوارهای روی آن سطری چاپ نمی‌کنند</translation>
    </message>
    <message>
        <source>%1 objects are not drawn yet</source>
        <translation>اشیای %1 هنوز کشیده نمی‌شوند</translation>
    </message>
    <message>
        <source>%1 bands are not laid out yet</source>
        <translation>نوارهای %1 هنوز چیده نمی‌شوند</translation>
    </message>
    <message>
        <source>%1 %2 is not laid out yet</source>
        <translation>%1 %2 هنوز چیده نمی‌شود</translation>
    </message>
    <message>
        <source>the event %1 (%2) is not raised</source>
        <translation>رویداد %1 (%2) رخ نمی‌دهد</translation>
    </message>
    <message>
        <source>rich text: its pictures are not drawn</source>
        <translation>متن قالب‌دار: تصویرهایش رسم نمی‌شوند</translation>
    </message>
    <message>
        <source>rich text: its embedded objects are not drawn</source>
        <translation>متن قالب‌دار: شیءهای جاسازی‌شده‌اش رسم نمی‌شوند</translation>
    </message>
    <message>
        <source>rich text: its drawing objects are not drawn</source>
        <translation>متن قالب‌دار: شکل‌های ترسیمی‌اش رسم نمی‌شوند</translation>
    </message>
    <message>
        <source>rich text: its tables are drawn as plain text, a cell after another</source>
        <translation>متن قالب‌دار: جدول‌هایش به صورت متن ساده، خانه پس از خانه، رسم می‌شوند</translation>
    </message>
    <message>
        <source>rich text: its characters of code page %1 are read as code page 1252</source>
        <translation>متن قالب‌دار: نویسه‌های صفحه‌کد %1 در آن با صفحه‌کد 1252 خوانده می‌شوند</translation>
    </message>
</context>
<context>
    <name>tarn::ui::FunctionTexts</name>
    <message>
        <source>Text</source>
        <translation>متن</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>تبدیل</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>اعداد</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>تاریخ‌ها</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>متغیرها</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>سایر</translation>
    </message>
    <message>
        <source>Tarn</source>
        <translation>تارن</translation>
    </message>
    <message>
        <source>Number of characters of a text, or of elements of an array</source>
        <translation>تعداد نویسه‌های یک متن، یا عنصرهای یک آرایه</translation>
    </message>
    <message>
        <source>Count characters of S from position Index (1-based); the rest without Count</source>
        <translation>Count نویسه از S از جایگاه Index (شمارش از ۱)؛ بدون Count، باقی متن</translation>
    </message>
    <message>
        <source>Position of the first Part in S (1-based), 0 when absent</source>
        <translation>جایگاه نخستین Part در S (شمارش از ۱)، و ۰ وقتی نباشد</translation>
    </message>
    <message>
        <source>Removes Count characters of S from position Index</source>
        <translation>Count نویسه از S را از جایگاه Index برمی‌دارد</translation>
    </message>
    <message>
        <source>Inserts Part into S before position Index</source>
        <translation>Part را پیش از جایگاه Index در S می‌گذارد</translation>
    </message>
    <message>
        <source>S without leading and trailing blanks and control characters</source>
        <translation>S بدون فاصله‌ها و نویسه‌های کنترلی آغاز و پایان</translation>
    </message>
    <message>
        <source>S without leading blanks and control characters</source>
        <translation>S بدون فاصله‌ها و نویسه‌های کنترلی آغاز</translation>
    </message>
    <message>
        <source>S without trailing blanks and control characters</source>
        <translation>S بدون فاصله‌ها و نویسه‌های کنترلی پایان</translation>
    </message>
    <message>
        <source>S with the ASCII letters in upper case</source>
        <translation>S با حرف‌های ASCII بزرگ</translation>
    </message>
    <message>
        <source>S with the ASCII letters in lower case</source>
        <translation>S با حرف‌های ASCII کوچک</translation>
    </message>
    <message>
        <source>S with every letter in upper case</source>
        <translation>S با همهٔ حرف‌ها بزرگ</translation>
    </message>
    <message>
        <source>S with every letter in lower case</source>
        <translation>S با همهٔ حرف‌ها کوچک</translation>
    </message>
    <message>
        <source>Compares ignoring ASCII case: below 0, 0 or above 0</source>
        <translation>مقایسه بی‌توجه به بزرگی و کوچکی حرف‌های ASCII: کمتر از ۰، ۰ یا بیشتر از ۰</translation>
    </message>
    <message>
        <source>The character C repeated Count times</source>
        <translation>نویسهٔ C به تعداد Count بار</translation>
    </message>
    <message>
        <source>The character with the given code</source>
        <translation>نویسهٔ دارای کد داده‌شده</translation>
    </message>
    <message>
        <source>The code of a character, or the ordinal of a value</source>
        <translation>کد یک نویسه، یا شمارهٔ ترتیبی یک مقدار</translation>
    </message>
    <message>
        <source>S in single quotes, inner quotes doubled</source>
        <translation>S میان گیومهٔ تکی، با گیومه‌های درونی دوتایی‌شده</translation>
    </message>
    <message>
        <source>S with the first letter of each word in upper case</source>
        <translation>S با حرف نخست هر واژه بزرگ</translation>
    </message>
    <message>
        <source>The first Count characters of S</source>
        <translation>Count نویسهٔ نخست S</translation>
    </message>
    <message>
        <source>The last Count characters of S</source>
        <translation>Count نویسهٔ پایانی S</translation>
    </message>
    <message>
        <source>Count characters of S from position Start, as Copy</source>
        <translation>Count نویسه از S از جایگاه Start، مانند Copy</translation>
    </message>
    <message>
        <source>S with Old replaced by New; Flags: [rfReplaceAll, rfIgnoreCase] or []</source>
        <translation>S با جایگزینی Old به New؛ Flags: [rfReplaceAll, rfIgnoreCase] یا []</translation>
    </message>
    <message>
        <source>StringReplace flag: replace every occurrence, not only the first</source>
        <translation>پرچم StringReplace: همهٔ موردها جایگزین شوند، نه فقط نخستین</translation>
    </message>
    <message>
        <source>StringReplace flag: match without regard to case</source>
        <translation>پرچم StringReplace: یافتن بی‌توجه به بزرگی و کوچکی حرف‌ها</translation>
    </message>
    <message>
        <source>An integer as text</source>
        <translation>یک عدد صحیح به صورت متن</translation>
    </message>
    <message>
        <source>A text as an integer; an error when it is none</source>
        <translation>یک متن به صورت عدد صحیح؛ خطا اگر عدد صحیح نباشد</translation>
    </message>
    <message>
        <source>A text as an integer, Default when it is none</source>
        <translation>یک متن به صورت عدد صحیح؛ Default اگر عدد صحیح نباشد</translation>
    </message>
    <message>
        <source>Reads S into N; True when S is an integer</source>
        <translation>S را در N می‌خواند؛ True اگر S عدد صحیح باشد</translation>
    </message>
    <message>
        <source>An integer in hexadecimal, at least Digits digits</source>
        <translation>یک عدد صحیح در مبنای شانزده، دست‌کم با Digits رقم</translation>
    </message>
    <message>
        <source>A number as text, up to 15 significant digits</source>
        <translation>یک عدد به صورت متن، تا ۱۵ رقم معنادار</translation>
    </message>
    <message>
        <source>A number as text in ffGeneral, ffExponent, ffFixed or ffNumber format</source>
        <translation>یک عدد به صورت متن در قالب ffGeneral، ffExponent، ffFixed یا ffNumber</translation>
    </message>
    <message>
        <source>FloatToStrF format: the shorter of fixed and scientific</source>
        <translation>قالب FloatToStrF: کوتاه‌ترِ ممیز ثابت و علمی</translation>
    </message>
    <message>
        <source>FloatToStrF format: scientific, Digits digits of exponent at least</source>
        <translation>قالب FloatToStrF: علمی، با دست‌کم Digits رقم توان</translation>
    </message>
    <message>
        <source>FloatToStrF format: fixed point with Digits decimals</source>
        <translation>قالب FloatToStrF: ممیز ثابت با Digits رقم اعشار</translation>
    </message>
    <message>
        <source>FloatToStrF format: fixed point with thousands separators</source>
        <translation>قالب FloatToStrF: ممیز ثابت با جداکنندهٔ هزارگان</translation>
    </message>
    <message>
        <source>FloatToStrF format: as ffNumber (no currency symbol)</source>
        <translation>قالب FloatToStrF: مانند ffNumber (بدون نماد پول)</translation>
    </message>
    <message>
        <source>A text as a number; an error when it is none</source>
        <translation>یک متن به صورت عدد؛ خطا اگر عدد نباشد</translation>
    </message>
    <message>
        <source>A text as a number, Default when it is none</source>
        <translation>یک متن به صورت عدد؛ Default اگر عدد نباشد</translation>
    </message>
    <message>
        <source>Reads S into X; True when S is a number</source>
        <translation>S را در X می‌خواند؛ True اگر S عدد باشد</translation>
    </message>
    <message>
        <source>Any value as text</source>
        <translation>هر مقدار به صورت متن</translation>
    </message>
    <message>
        <source>The date in the short date format</source>
        <translation>تاریخ در قالب کوتاه تاریخ</translation>
    </message>
    <message>
        <source>The time in the long time format</source>
        <translation>زمان در قالب بلند زمان</translation>
    </message>
    <message>
        <source>Date and time in the short date and long time formats</source>
        <translation>تاریخ و زمان در قالب کوتاه تاریخ و قالب بلند زمان</translation>
    </message>
    <message>
        <source>A text in the short date format as a date</source>
        <translation>متنی در قالب کوتاه تاریخ به صورت تاریخ</translation>
    </message>
    <message>
        <source>A text in the time format as a time</source>
        <translation>متنی در قالب زمان به صورت زمان</translation>
    </message>
    <message>
        <source>A text with a date and a time as a date-time</source>
        <translation>متنی دارای تاریخ و زمان به صورت تاریخ‌-زمان</translation>
    </message>
    <message>
        <source>True when S is an integer</source>
        <translation>True اگر S عدد صحیح باشد</translation>
    </message>
    <message>
        <source>True when S is a number</source>
        <translation>True اگر S عدد باشد</translation>
    </message>
    <message>
        <source>True when V is a date (text in the short date format, or a date value)</source>
        <translation>True اگر V تاریخ باشد (متنی در قالب کوتاه تاریخ، یا مقدار تاریخ)</translation>
    </message>
    <message>
        <source>The same as IsValidDate</source>
        <translation>همان IsValidDate</translation>
    </message>
    <message>
        <source>Values placed into a pattern: %d %s %f %.2f %x</source>
        <translation>مقدارها در یک الگو: %d %s %f %.2f %x</translation>
    </message>
    <message>
        <source>A number by a pattern such as #,##0.00</source>
        <translation>یک عدد با الگویی مانند #,##0.00</translation>
    </message>
    <message>
        <source>A date-time by a pattern such as yyyy-mm-dd hh:nn</source>
        <translation>یک تاریخ‌-زمان با الگویی مانند yyyy-mm-dd hh:nn</translation>
    </message>
    <message>
        <source>The nearest integer, halves to the even one</source>
        <translation>نزدیک‌ترین عدد صحیح؛ نیمه‌ها به عدد زوج</translation>
    </message>
    <message>
        <source>The integer part as an integer</source>
        <translation>بخش صحیح به صورت عدد صحیح</translation>
    </message>
    <message>
        <source>The integer part as a floating-point number</source>
        <translation>بخش صحیح به صورت عدد اعشاری</translation>
    </message>
    <message>
        <source>The fractional part</source>
        <translation>بخش اعشاری</translation>
    </message>
    <message>
        <source>The smallest integer not below X</source>
        <translation>کوچک‌ترین عدد صحیح نه کمتر از X</translation>
    </message>
    <message>
        <source>The largest integer not above X</source>
        <translation>بزرگ‌ترین عدد صحیح نه بیشتر از X</translation>
    </message>
    <message>
        <source>The absolute value</source>
        <translation>قدر مطلق</translation>
    </message>
    <message>
        <source>X times X (an integer stays an integer)</source>
        <translation>X ضرب در X (عدد صحیح، صحیح می‌ماند)</translation>
    </message>
    <message>
        <source>The square root</source>
        <translation>ریشهٔ دوم</translation>
    </message>
    <message>
        <source>The sine of X radians</source>
        <translation>سینوس X رادیان</translation>
    </message>
    <message>
        <source>The cosine of X radians</source>
        <translation>کسینوس X رادیان</translation>
    </message>
    <message>
        <source>The arc tangent in radians</source>
        <translation>آرک‌تانژانت به رادیان</translation>
    </message>
    <message>
        <source>e to the power X</source>
        <translation>e به توان X</translation>
    </message>
    <message>
        <source>The natural logarithm</source>
        <translation>لگاریتم طبیعی</translation>
    </message>
    <message>
        <source>3.14159265358979</source>
        <translation>3.14159265358979</translation>
    </message>
    <message>
        <source>Base to the power Exponent</source>
        <translation>Base به توان Exponent</translation>
    </message>
    <message>
        <source>The smaller of two numbers</source>
        <translation>کوچک‌ترِ دو عدد</translation>
    </message>
    <message>
        <source>The larger of two numbers</source>
        <translation>بزرگ‌ترِ دو عدد</translation>
    </message>
    <message>
        <source>True when the integer N is odd</source>
        <translation>True اگر عدد صحیح N فرد باشد</translation>
    </message>
    <message>
        <source>A random number in [0, 1), or an integer in [0, Range)</source>
        <translation>عددی تصادفی در [0, 1)، یا عدد صحیحی در [0, Range)</translation>
    </message>
    <message>
        <source>Seeds the random numbers from the clock</source>
        <translation>عددهای تصادفی را از ساعت آغاز می‌کند</translation>
    </message>
    <message>
        <source>The current date and time</source>
        <translation>تاریخ و زمان کنونی</translation>
    </message>
    <message>
        <source>Today&apos;s date</source>
        <translation>تاریخ امروز</translation>
    </message>
    <message>
        <source>The current time of day</source>
        <translation>زمان کنونی روز</translation>
    </message>
    <message>
        <source>The date of the given day</source>
        <translation>تاریخ روز داده‌شده</translation>
    </message>
    <message>
        <source>Splits a date into year, month and day</source>
        <translation>تاریخ را به سال، ماه و روز جدا می‌کند</translation>
    </message>
    <message>
        <source>The time of day given</source>
        <translation>زمان داده‌شدهٔ روز</translation>
    </message>
    <message>
        <source>Splits a time into its parts</source>
        <translation>زمان را به بخش‌هایش جدا می‌کند</translation>
    </message>
    <message>
        <source>The year of a date</source>
        <translation>سال یک تاریخ</translation>
    </message>
    <message>
        <source>The month of a date (1 to 12)</source>
        <translation>ماه یک تاریخ (۱ تا ۱۲)</translation>
    </message>
    <message>
        <source>The day of the month of a date</source>
        <translation>روز ماهِ یک تاریخ</translation>
    </message>
    <message>
        <source>The weekday: 1 for Sunday to 7 for Saturday</source>
        <translation>روز هفته: ۱ برای یکشنبه تا ۷ برای شنبه</translation>
    </message>
    <message>
        <source>The weekday: 1 for Monday to 7 for Sunday</source>
        <translation>روز هفته: ۱ برای دوشنبه تا ۷ برای یکشنبه</translation>
    </message>
    <message>
        <source>The date-time Days days later (1 without Days)</source>
        <translation>تاریخ‌-زمانِ Days روز بعد (بدون Days، ۱ روز)</translation>
    </message>
    <message>
        <source>The date-time Months months later, the day clipped to the month</source>
        <translation>تاریخ‌-زمانِ Months ماه بعد، با روزی که در ماه بگنجد</translation>
    </message>
    <message>
        <source>The date-time Years years later, 29 February becoming the 28th</source>
        <translation>تاریخ‌-زمانِ Years سال بعد؛ ۲۹ فوریه ۲۸ می‌شود</translation>
    </message>
    <message>
        <source>Whole days between two date-times</source>
        <translation>روزهای کامل میان دو تاریخ‌-زمان</translation>
    </message>
    <message>
        <source>The first day of the month at 00:00</source>
        <translation>نخستین روز ماه در ساعت 00:00</translation>
    </message>
    <message>
        <source>The last day of the month at 23:59:59.999</source>
        <translation>واپسین روز ماه در ساعت 23:59:59.999</translation>
    </message>
    <message>
        <source>The number of days of the month</source>
        <translation>تعداد روزهای ماه</translation>
    </message>
    <message>
        <source>True for a leap year</source>
        <translation>True برای سال کبیسه</translation>
    </message>
    <message>
        <source>Adds N (1 without N) to an integer or character variable</source>
        <translation>N (بدون N، ۱) را به یک متغیر عدد صحیح یا نویسه می‌افزاید</translation>
    </message>
    <message>
        <source>Subtracts N (1 without N) from an integer or character variable</source>
        <translation>N (بدون N، ۱) را از یک متغیر عدد صحیح یا نویسه می‌کاهد</translation>
    </message>
    <message>
        <source>The last index of an array, or the length of a text</source>
        <translation>واپسین اندیس یک آرایه، یا طول یک متن</translation>
    </message>
    <message>
        <source>The first index of an array (0), or of a text (1)</source>
        <translation>نخستین اندیس یک آرایه (۰)، یا یک متن (۱)</translation>
    </message>
    <message>
        <source>Gives a dynamic array or a text a new length, keeping what fits</source>
        <translation>به آرایهٔ پویا یا متن طولی تازه می‌دهد و آنچه بگنجد را نگه می‌دارد</translation>
    </message>
    <message>
        <source>The next value of an ordinal: integer, character, boolean or enumeration</source>
        <translation>مقدار بعدی یک نوع ترتیبی: عدد صحیح، نویسه، بولی یا شمارشی</translation>
    </message>
    <message>
        <source>The previous value of an ordinal: integer, character, boolean or enumeration</source>
        <translation>مقدار پیشین یک نوع ترتیبی: عدد صحیح، نویسه، بولی یا شمارشی</translation>
    </message>
    <message>
        <source>Adds X to the set S</source>
        <translation>X را به مجموعهٔ S می‌افزاید</translation>
    </message>
    <message>
        <source>Takes X out of the set S</source>
        <translation>X را از مجموعهٔ S برمی‌دارد</translation>
    </message>
    <message>
        <source>True when an object reference is not nil (or an array not empty)</source>
        <translation>True اگر ارجاع شیء nil نباشد (یا آرایه خالی نباشد)</translation>
    </message>
    <message>
        <source>Frees the object and sets the variable to nil</source>
        <translation>شیء را آزاد می‌کند و متغیر را nil می‌گذارد</translation>
    </message>
    <message>
        <source>A when Condition is true, else B</source>
        <translation>A اگر Condition درست باشد، وگرنه B</translation>
    </message>
    <message>
        <source>Shows a message (a line on standard error outside the panel)</source>
        <translation>پیامی نشان می‌دهد (بیرون از پنل، سطری در خروجی خطای استاندارد)</translation>
    </message>
    <message>
        <source>Stops what runs with the silent exception EAbort, which try can catch</source>
        <translation>اجرا را با استثنای بی‌صدای EAbort متوقف می‌کند که try می‌تواند آن را بگیرد</translation>
    </message>
    <message>
        <source>Chek Update raz</source>
        <translation>بررسی به‌روز بودن فایل raz</translation>
    </message>
    <message>
        <source>Laad Tarn All Data</source>
        <translation>بارگذاری همهٔ داده‌های تارن</translation>
    </message>
    <message>
        <source>Get SUM atf  [d=0 befor dat]   [d=1 in dat]   [d=2 after dat]</source>
        <translation>جمع مبلغ‌ها  [d=0 پیش از تاریخ]   [d=1 در تاریخ]   [d=2 پس از تاریخ]</translation>
    </message>
    <message>
        <source>call http:// with GET</source>
        <translation>فراخوانی http:// با GET</translation>
    </message>
    <message>
        <source>UTF_8 Convert</source>
        <translation>تبدیل به UTF-8</translation>
    </message>
    <message>
        <source>call http:// jsone</source>
        <translation>فراخوانی http:// با JSON</translation>
    </message>
    <message>
        <source>Clear Data For Post</source>
        <translation>پاک کردن داده‌های ارسال</translation>
    </message>
    <message>
        <source>Add  Data For Post   1=UTF8  0=ASCII</source>
        <translation>افزودن داده برای ارسال   1=UTF8  0=ASCII</translation>
    </message>
    <message>
        <source>call http:// with POST   With Data</source>
        <translation>فراخوانی http:// با POST همراه داده‌ها</translation>
    </message>
</context>
<context>
    <name>tarn::ui::InPlaceMemoEditor</name>
    <message>
        <source>Ctrl+Enter keeps the text, Escape leaves it as it was</source>
        <translation>Ctrl+Enter متن را نگه می‌دارد، Escape آن را همان‌گونه که بود می‌گذارد</translation>
    </message>
    <message>
        <source>The memo&apos;s text has changed. Keep the changes?</source>
        <translation>متن کادر تغییر کرده است. تغییرها نگه داشته شود؟</translation>
    </message>
</context>
<context>
    <name>tarn::ui::MemoEditorDialog</name>
    <message>
        <source>Memo Text</source>
        <translation>متن</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>درج</translation>
    </message>
    <message>
        <source>Right to left</source>
        <translation>راست به چپ</translation>
    </message>
    <message>
        <source>Left to right</source>
        <translation>چپ به راست</translation>
    </message>
    <message>
        <source>Report variables</source>
        <translation>متغیرهای گزارش</translation>
    </message>
    <message>
        <source>System variables</source>
        <translation>متغیرهای سیستم</translation>
    </message>
    <message>
        <source>Data sets</source>
        <translation>مجموعه‌های داده</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>توابع</translation>
    </message>
    <message>
        <source>The memo&apos;s text has changed. Keep the changes?</source>
        <translation>متن کادر تغییر کرده است. تغییرها نگه داشته شود؟</translation>
    </message>
</context>
<context>
    <name>tarn::ui::NumberSpinBox</name>
    <message>
        <source>&quot;%1&quot; is no number in range; the value stays %2.</source>
        <translation>«%1» عددی در محدودهٔ مجاز نیست؛ مقدار همان %2 می‌ماند.</translation>
    </message>
</context>
<context>
    <name>tarn::ui::PictureFile</name>
    <message>
        <source>Choose Picture</source>
        <translation>انتخاب تصویر</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>تصویرها (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 خوانده نشد: %2</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(هیچ)</translation>
    </message>
    <message>
        <source>Picture, %1 bytes</source>
        <translation>تصویر، %1 بایت</translation>
    </message>
</context>
<context>
    <name>tarn::ui::PreviewDialog</name>
    <message>
        <source>Preview</source>
        <translation>پیش‌نمایش</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>چاپ...</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>تنظیم صفحه...</translation>
    </message>
    <message>
        <source>Export PDF...</source>
        <translation>خروجی PDF...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>بستن</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>کوچک‌نمایی</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>بزرگ‌نمایی</translation>
    </message>
    <message>
        <source>Page Width</source>
        <translation>عرض صفحه</translation>
    </message>
    <message>
        <source>Find text</source>
        <translation>جستجو</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>یافتن بعدی</translation>
    </message>
    <message>
        <source>First</source>
        <translation>اولین</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>قبلی</translation>
    </message>
    <message>
        <source> / %1 </source>
        <translation> از %1 </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>بعدی</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>آخرین</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>خروجی به PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>پرونده‌های PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>چاپگر راه‌اندازی نشد.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 از قبل هست.
جایگزین شود؟</translation>
    </message>
    <message>
        <source>CSV (spreadsheet)...</source>
        <translation>CSV (صفحه‌گسترده)...</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>خروجی CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>پرونده‌های CSV (*.csv)</translation>
    </message>
    <message>
        <source>HTML (web page)...</source>
        <translation>HTML (صفحهٔ وب)...</translation>
    </message>
    <message>
        <source>Export to HTML</source>
        <translation>خروجی HTML</translation>
    </message>
    <message>
        <source>HTML files (*.html)</source>
        <translation>پرونده‌های HTML (*.html)</translation>
    </message>
    <message>
        <source>PNG (an image a page)...</source>
        <translation>PNG (یک تصویر برای هر صفحه)...</translation>
    </message>
    <message>
        <source>Export to PNG</source>
        <translation>خروجی PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>تصویرهای PNG (*.png)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>خروجی</translation>
    </message>
    <message>
        <source>Excel (XLSX)...</source>
        <translation>اکسل (XLSX)...</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>خروجی اکسل</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>پرونده‌های اکسل (*.xlsx)</translation>
    </message>
</context>
<context>
    <name>tarn::ui::PropertyBrowser</name>
    <message>
        <source>None</source>
        <translation>هیچ</translation>
    </message>
    <message>
        <source>System colour %1</source>
        <translation>رنگ سیستم %1</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>صفحه</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>موقعیت</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>قلم</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>قاب</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>پرکردن</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>متن</translation>
    </message>
    <message>
        <source>Behaviour</source>
        <translation>رفتار</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>داده</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>سایر</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>ویژگی</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>مقدار</translation>
    </message>
    <message>
        <source>Default value; setting it adds the property to the file.</source>
        <translation>مقدار پیش‌فرض؛ تنظیم آن، ویژگی را به پرونده می‌افزاید.</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>ضخیم</translation>
    </message>
    <message>
        <source>I</source>
        <translation>ک</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>کج</translation>
    </message>
    <message>
        <source>U</source>
        <translation>ز</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>زیرخط</translation>
    </message>
    <message>
        <source>S</source>
        <translation>خ</translation>
    </message>
    <message>
        <source>Strike-out</source>
        <translation>خط‌خورده</translation>
    </message>
    <message>
        <source>L</source>
        <translation>چ</translation>
    </message>
    <message>
        <source>Left line</source>
        <translation>خط چپ</translation>
    </message>
    <message>
        <source>R</source>
        <translation>ر</translation>
    </message>
    <message>
        <source>Right line</source>
        <translation>خط راست</translation>
    </message>
    <message>
        <source>T</source>
        <translation>ب</translation>
    </message>
    <message>
        <source>Top line</source>
        <translation>خط بالا</translation>
    </message>
    <message>
        <source>Bottom line</source>
        <translation>خط پایین</translation>
    </message>
    <message>
        <source>Edit the text</source>
        <translation>ویرایش متن</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>انتخاب...</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>رنگ</translation>
    </message>
    <message>
        <source>%1, %2 pt</source>
        <translation>%1، %2 پوینت</translation>
    </message>
    <message>
        <source>Choose the font</source>
        <translation>انتخاب قلم</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>دلخواه</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>عمودی</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>افقی</translation>
    </message>
    <message>
        <source>B</source>
        <comment>bold</comment>
        <translation>ض</translation>
    </message>
    <message>
        <source>B</source>
        <comment>bottom line</comment>
        <translation>پ</translation>
    </message>
    <message>
        <source>An object needs a name; it keeps %1.</source>
        <translation>هر شیء باید نام داشته باشد؛ نام %1 می‌ماند.</translation>
    </message>
    <message>
        <source>Another object is already named %1; the name stays %2.</source>
        <translation>شیء دیگری نام %1 دارد؛ نام همان %2 می‌ماند.</translation>
    </message>
    <message>
        <source>The text has several lines: edit it with &quot;...&quot;.</source>
        <translation>متن چند سطر دارد: آن را با «...» ویرایش کنید.</translation>
    </message>
    <message>
        <source>An expression; rows where it is false are skipped</source>
        <translation>یک عبارت؛ ردیف‌هایی که برایشان نادرست باشد کنار گذاشته می‌شوند</translation>
    </message>
    <message>
        <source>Field names separated by ;, each may be followed by DESC</source>
        <translation>نام فیلدها جداشده با ;، پس از هر کدام می‌تواند DESC بیاید</translation>
    </message>
    <message>
        <source>A new group starts where the value of this expression changes</source>
        <translation>هر جا مقدار این عبارت تغییر کند گروه تازه‌ای آغاز می‌شود</translation>
    </message>
    <message>
        <source>The name bands and expressions use for the data set</source>
        <translation>نامی که نوارها و عبارت‌ها برای این مجموعه داده به کار می‌برند</translation>
    </message>
    <message>
        <source>Field names, separated by ;</source>
        <translation>نام فیلدها، جداشده با ;</translation>
    </message>
    <message>
        <source>A data set needs a name; it keeps %1.</source>
        <translation>هر مجموعه داده باید نام داشته باشد؛ نام %1 می‌ماند.</translation>
    </message>
    <message>
        <source>Another data set is already named %1; the name stays %2.</source>
        <translation>مجموعه داده دیگری نام %1 دارد؛ نام همان %2 می‌ماند.</translation>
    </message>
    <message>
        <source>Preview and printing</source>
        <translation>پیش‌نمایش و چاپ</translation>
    </message>
    <message>
        <source>Numbers: %2.2f or #,##0.00; dates: yyyy/mm/dd, or jalali:yyyy/mm/dd for the Jalali calendar; booleans: No,Yes</source>
        <translation>اعداد: %2.2f یا #,##0.00؛ تاریخ‌ها: yyyy/mm/dd، یا jalali:yyyy/mm/dd برای تاریخ شمسی؛ منطقی: No,Yes</translation>
    </message>
    <message>
        <source>Choose a PNG, JPEG or BMP file</source>
        <translation>یک پروندهٔ PNG، JPEG یا BMP انتخاب کنید</translation>
    </message>
    <message>
        <source>The file is no PNG, JPEG or BMP picture.</source>
        <translation>این پرونده تصویر PNG، JPEG یا BMP نیست.</translation>
    </message>
</context>
<context>
    <name>tarn::ui::PropertyTexts</name>
    <message>
        <source>Left</source>
        <translation>چپ</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>بالا</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>پهنا</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>بلندی</translation>
    </message>
    <message>
        <source>Font.Name</source>
        <translation>نام قلم</translation>
    </message>
    <message>
        <source>Font.Height</source>
        <translation>اندازهٔ قلم</translation>
    </message>
    <message>
        <source>Font.Style</source>
        <translation>سبک قلم</translation>
    </message>
    <message>
        <source>Font.Color</source>
        <translation>رنگ قلم</translation>
    </message>
    <message>
        <source>ParentFont</source>
        <translation>قلم والد</translation>
    </message>
    <message>
        <source>Frame.Width</source>
        <translation>ضخامت قاب</translation>
    </message>
    <message>
        <source>Frame.Color</source>
        <translation>رنگ قاب</translation>
    </message>
    <message>
        <source>Frame.Style</source>
        <translation>سبک قاب</translation>
    </message>
    <message>
        <source>Frame.Typ</source>
        <translation>خط‌های قاب</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>رنگ</translation>
    </message>
    <message>
        <source>Fill.BackColor</source>
        <translation>رنگ زمینه</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>نام</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>نمایان</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>چسبیدن</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>متن</translation>
    </message>
    <message>
        <source>HAlign</source>
        <translation>ترازِ افقی</translation>
    </message>
    <message>
        <source>VAlign</source>
        <translation>ترازِ عمودی</translation>
    </message>
    <message>
        <source>WordWrap</source>
        <translation>شکستن سطر</translation>
    </message>
    <message>
        <source>RTLReading</source>
        <translation>راست به چپ</translation>
    </message>
    <message>
        <source>AutoWidth</source>
        <translation>پهنای خودکار</translation>
    </message>
    <message>
        <source>DisplayFormat.Kind</source>
        <translation>نوع قالب نمایش</translation>
    </message>
    <message>
        <source>DisplayFormat.FormatStr</source>
        <translation>الگوی قالب نمایش</translation>
    </message>
    <message>
        <source>TagStr</source>
        <translation>برچسب</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>سبک</translation>
    </message>
    <message>
        <source>OnBeforePrint</source>
        <translation>پیش از چاپ</translation>
    </message>
    <message>
        <source>OnAfterPrint</source>
        <translation>پس از چاپ</translation>
    </message>
    <message>
        <source>DataSetName</source>
        <translation>مجموعه داده</translation>
    </message>
    <message>
        <source>DataField</source>
        <translation>فیلد داده</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>شکل</translation>
    </message>
    <message>
        <source>StartNewPage</source>
        <translation>آغاز صفحهٔ نو</translation>
    </message>
    <message>
        <source>Child</source>
        <translation>نوار پیرو</translation>
    </message>
    <message>
        <source>RowCount</source>
        <translation>تعداد سطرها</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>پالایه</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>مرتب‌سازی</translation>
    </message>
    <message>
        <source>PrintIfDetailEmpty</source>
        <translation>چاپ با جزئیات خالی</translation>
    </message>
    <message>
        <source>KeepTogether</source>
        <translation>کنار هم ماندن</translation>
    </message>
    <message>
        <source>OnAfterData</source>
        <translation>پس از داده</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>شرط</translation>
    </message>
    <message>
        <source>ReprintOnNewPage</source>
        <translation>چاپ دوباره در صفحهٔ نو</translation>
    </message>
    <message>
        <source>ResetPageNumbers</source>
        <translation>شماره‌گذاری دوبارهٔ صفحه‌ها</translation>
    </message>
    <message>
        <source>PrintOnFirstPage</source>
        <translation>چاپ در صفحهٔ نخست</translation>
    </message>
    <message>
        <source>PrintOnLastPage</source>
        <translation>چاپ در صفحهٔ واپسین</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>نام کاربری</translation>
    </message>
    <message>
        <source>Fields.Text</source>
        <translation>فیلدها</translation>
    </message>
    <message>
        <source>RangeBegin</source>
        <translation>آغاز بازه</translation>
    </message>
    <message>
        <source>RangeEnd</source>
        <translation>پایان بازه</translation>
    </message>
    <message>
        <source>RangeEndCount</source>
        <translation>تعداد بازه</translation>
    </message>
    <message>
        <source>OnFirst</source>
        <translation>در آغاز</translation>
    </message>
    <message>
        <source>OnNext</source>
        <translation>در بعدی</translation>
    </message>
    <message>
        <source>OnPrior</source>
        <translation>در پیشین</translation>
    </message>
    <message>
        <source>OnCheckEOF</source>
        <translation>در بررسی پایان</translation>
    </message>
    <message>
        <source>OnGetValue</source>
        <translation>در گرفتن مقدار</translation>
    </message>
    <message>
        <source>PaperSize</source>
        <translation>اندازهٔ کاغذ</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>جهت کاغذ</translation>
    </message>
    <message>
        <source>PaperWidth</source>
        <translation>پهنای کاغذ</translation>
    </message>
    <message>
        <source>PaperHeight</source>
        <translation>بلندی کاغذ</translation>
    </message>
    <message>
        <source>LeftMargin</source>
        <translation>حاشیهٔ چپ</translation>
    </message>
    <message>
        <source>TopMargin</source>
        <translation>حاشیهٔ بالا</translation>
    </message>
    <message>
        <source>RightMargin</source>
        <translation>حاشیهٔ راست</translation>
    </message>
    <message>
        <source>BottomMargin</source>
        <translation>حاشیهٔ پایین</translation>
    </message>
    <message>
        <source>PreviewOptions.Buttons</source>
        <translation>دکمه‌های پیش‌نمایش</translation>
    </message>
    <message>
        <source>PreviewOptions.Zoom</source>
        <translation>بزرگ‌نمایی پیش‌نمایش</translation>
    </message>
    <message>
        <source>PrintOptions.Printer</source>
        <translation>چاپگر</translation>
    </message>
    <message>
        <source>haLeft</source>
        <translation>چپ‌چین</translation>
    </message>
    <message>
        <source>haRight</source>
        <translation>راست‌چین</translation>
    </message>
    <message>
        <source>haCenter</source>
        <translation>وسط‌چین</translation>
    </message>
    <message>
        <source>haBlock</source>
        <translation>هم‌تراز دو سو</translation>
    </message>
    <message>
        <source>vaTop</source>
        <translation>بالا</translation>
    </message>
    <message>
        <source>vaCenter</source>
        <translation>وسط</translation>
    </message>
    <message>
        <source>vaBottom</source>
        <translation>پایین</translation>
    </message>
    <message>
        <source>baNone</source>
        <translation>هیچ</translation>
    </message>
    <message>
        <source>baLeft</source>
        <translation>چپ</translation>
    </message>
    <message>
        <source>baRight</source>
        <translation>راست</translation>
    </message>
    <message>
        <source>baWidth</source>
        <translation>همهٔ پهنا</translation>
    </message>
    <message>
        <source>baBottom</source>
        <translation>پایین</translation>
    </message>
    <message>
        <source>baClient</source>
        <translation>همهٔ فضا</translation>
    </message>
    <message>
        <source>baCenter</source>
        <translation>وسط</translation>
    </message>
    <message>
        <source>fkText</source>
        <translation>متن</translation>
    </message>
    <message>
        <source>fkNumeric</source>
        <translation>عدد</translation>
    </message>
    <message>
        <source>fkDateTime</source>
        <translation>تاریخ و زمان</translation>
    </message>
    <message>
        <source>fkBoolean</source>
        <translation>بولی</translation>
    </message>
    <message>
        <source>skRectangle</source>
        <translation>مستطیل</translation>
    </message>
    <message>
        <source>skRoundRectangle</source>
        <translation>مستطیل گوشه‌گرد</translation>
    </message>
    <message>
        <source>skEllipse</source>
        <translation>بیضی</translation>
    </message>
    <message>
        <source>skTriangle</source>
        <translation>مثلث</translation>
    </message>
    <message>
        <source>skDiamond</source>
        <translation>لوزی</translation>
    </message>
    <message>
        <source>skDiagonal1</source>
        <translation>قطر ۱</translation>
    </message>
    <message>
        <source>skDiagonal2</source>
        <translation>قطر ۲</translation>
    </message>
    <message>
        <source>fsSolid</source>
        <translation>پیوسته</translation>
    </message>
    <message>
        <source>fsDash</source>
        <translation>خط‌چین</translation>
    </message>
    <message>
        <source>fsDot</source>
        <translation>نقطه‌چین</translation>
    </message>
    <message>
        <source>fsDashDot</source>
        <translation>خط‌-نقطه</translation>
    </message>
    <message>
        <source>fsDashDotDot</source>
        <translation>خط‌-نقطه‌-نقطه</translation>
    </message>
    <message>
        <source>fsDouble</source>
        <translation>دوخطی</translation>
    </message>
    <message>
        <source>rbFirst</source>
        <translation>از نخستین</translation>
    </message>
    <message>
        <source>rbCurrent</source>
        <translation>از کنونی</translation>
    </message>
    <message>
        <source>reLast</source>
        <translation>تا واپسین</translation>
    </message>
    <message>
        <source>reCurrent</source>
        <translation>تا کنونی</translation>
    </message>
    <message>
        <source>reCount</source>
        <translation>به تعداد</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>مورب</translation>
    </message>
    <message>
        <source>PersianDigits</source>
        <translation>رقم‌های فارسی</translation>
    </message>
    <message>
        <source>Highlight.Condition</source>
        <translation>شرط برجسته‌سازی</translation>
    </message>
    <message>
        <source>Highlight.Font.Color</source>
        <translation>رنگ قلم برجسته‌سازی</translation>
    </message>
    <message>
        <source>Highlight.Color</source>
        <translation>رنگ زمینه برجسته‌سازی</translation>
    </message>
    <message>
        <source>Picture.PropData</source>
        <translation>تصویر</translation>
    </message>
    <message>
        <source>Stretched</source>
        <translation>کشیده به اندازهٔ کادر</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>در میان</translation>
    </message>
    <message>
        <source>KeepAspectRatio</source>
        <translation>حفظ نسبت ابعاد</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>علامت‌خورده</translation>
    </message>
    <message>
        <source>BarType</source>
        <translation>نوع بارکد</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>عبارت</translation>
    </message>
    <message>
        <source>CheckStyle</source>
        <translation>شکل علامت</translation>
    </message>
    <message>
        <source>CheckColor</source>
        <translation>رنگ علامت</translation>
    </message>
    <message>
        <source>csCheck</source>
        <translation>تیک</translation>
    </message>
    <message>
        <source>csCross</source>
        <translation>ضربدر</translation>
    </message>
    <message>
        <source>csLineCross</source>
        <translation>ضربدر نازک</translation>
    </message>
    <message>
        <source>csPlus</source>
        <translation>به‌اضافه</translation>
    </message>
    <message>
        <source>ShowText</source>
        <translation>نمایش متن</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>چرخش</translation>
    </message>
    <message>
        <source>bcCode128</source>
        <translation>کد ۱۲۸</translation>
    </message>
    <message>
        <source>bcCode39</source>
        <translation>کد ۳۹</translation>
    </message>
    <message>
        <source>bcCode93</source>
        <translation>کد ۹۳</translation>
    </message>
    <message>
        <source>bcCodeEAN8</source>
        <translation>کد کالای ۸ رقمی</translation>
    </message>
    <message>
        <source>bcCodeEAN13</source>
        <translation>کد کالای ۱۳ رقمی</translation>
    </message>
    <message>
        <source>bcCodeUPC_A</source>
        <translation>کد کالای ۱۲ رقمی</translation>
    </message>
    <message>
        <source>bcCodeCodabar</source>
        <translation>کدابار</translation>
    </message>
    <message>
        <source>bcCode_2_5_interleaved</source>
        <translation>کد ۲ از ۵ درهم</translation>
    </message>
</context>
<context>
    <name>tarn::ui::RecentFilesMenu</name>
    <message>
        <source>Recent Files</source>
        <translation>پرونده‌های اخیر</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>پرونده‌ی اخیری نیست</translation>
    </message>
</context>
<context>
    <name>tarn::ui::RunProgressDialog</name>
    <message>
        <source>Run</source>
        <translation>اجرا</translation>
    </message>
    <message>
        <source>Preparing the report...</source>
        <translation>در حال آماده‌سازی گزارش...</translation>
    </message>
    <message>
        <source>Stopping the report...</source>
        <translation>در حال توقف گزارش...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Pages laid out: %1</source>
        <translation>صفحه‌های چیده‌شده: %1</translation>
    </message>
</context>
<context>
    <name>tarn::ui::UiTranslation</name>
    <message>
        <source>LTR</source>
        <comment>the reading direction of this language: LTR or RTL</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>tarn::ui::VariablesEditor</name>
    <message>
        <source>Report Variables</source>
        <translation>متغیرهای گزارش</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>نام</translation>
    </message>
    <message>
        <source>Value (expression)</source>
        <translation>مقدار (عبارت)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>افزودن</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>A value is an expression: text in quotes, as &apos;North&apos;.</source>
        <translation>مقدار یک عبارت است: متن در میان نشانهٔ نقل‌قول، مانند &apos;North&apos;.</translation>
    </message>
    <message>
        <source>A variable needs a name that does not start with a blank.</source>
        <translation>متغیر نامی می‌خواهد که با فاصله آغاز نشود.</translation>
    </message>
    <message>
        <source>Another variable has the name %1.</source>
        <translation>متغیر دیگری نام %1 را دارد.</translation>
    </message>
</context>
</TS>
