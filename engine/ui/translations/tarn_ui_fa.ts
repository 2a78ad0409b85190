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
            <numerusform>%n مورد جایگزین شد.</numerusform>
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
        <source>Numbers: %2.2f or #,##0.00; dates: yyyy/mm/dd; booleans: No,Yes</source>
        <translation>اعداد: %2.2f یا #,##0.00؛ تاریخ‌ها: yyyy/mm/dd؛ منطقی: No,Yes</translation>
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
</TS>
