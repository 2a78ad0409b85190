// The panel's own texts: captions, tray and menu texts and the service display words, each
// defined once here and used by name.
#pragma once

#include <string_view>

namespace tarn::panel {

// The window's caption; it begins with one blank.
inline constexpr char16_t kWindowCaption[] = u" تنظیمات کپی اتواتیک تارن";
inline constexpr char16_t kServiceRunningCaption[] = u"وضعیت کپی";
inline constexpr char16_t kStateLabelInitial[] = u"------";
inline constexpr char16_t kDesignCaption[] = u"طراحی";
inline constexpr char16_t kPrintCaption[] = u"چاپ";
inline constexpr char16_t kRunCaption[] = u"اجرا";
// The window while "اجرا" or "چاپ" runs the report, and its Cancel.
inline constexpr char16_t kRunningReportText[] = u"گزارش در حال اجراست...";
inline constexpr char16_t kCancelRunCaption[] = u"انصراف";
inline constexpr char16_t kStoppingReportText[] = u"در حال توقف گزارش...";
inline constexpr char16_t kToolsCaption[] = u"Tarn Tools 1.0";
inline constexpr char16_t kSaveSettingsCaption[] = u"ذخیره تنظیمات";
inline constexpr char16_t kTempFolderCaption[] = u"مسیر کپی موقت فایلها";
inline constexpr char16_t kDataFolderCaption[] = u"مسیر اطلاعات حسابداری";
inline constexpr char16_t kArchiveFolderCaption[] = u"مسیر کپی های پشتیبان";
inline constexpr char16_t kLedgerNameCaption[] = u"نام دفتر مالی";
inline constexpr char16_t kIntervalCaption[] = u"اجرا در هر";
inline constexpr char16_t kMinutesCaption[] = u"دقیقه";
// The fields' tooltips: these words, then a carriage return and an example.
inline constexpr char16_t kExamplePrefix[] = u"به طور مثال:";
inline constexpr char16_t kTrayHint[] = u"کپی اتوماتیک تارن";
inline constexpr char16_t kBalloonTitle[] = u"کپی اتوماتیک تارن";
inline constexpr char16_t kInitialBalloonText[] = u"تارن";
inline constexpr char16_t kShowWindowCaption[] = u"نمایش پنجره وضعیت";
inline constexpr char16_t kServiceMenuCaption[] = u"سرویس";
inline constexpr char16_t kInstallServiceCaption[] = u"نصب سرویس";
inline constexpr char16_t kRemoveServiceCaption[] = u"برداشتن سرویس";
inline constexpr char16_t kExitCaption[] = u"خروج کامل";
// Shown by a copy that cannot bind the status port.
inline constexpr char16_t kAlreadyRunningText[] = u"قبلا اجرا شده";
inline constexpr char16_t kServiceOnLabel[] = u"فعال";
inline constexpr char16_t kServiceOnBalloon[] = u"فعال";
inline constexpr char16_t kServiceOffLabel[] = u"خاموش";
inline constexpr char16_t kServiceOffBalloon[] = u"غیر فعال (خاموش)";

// The fields' tooltips: the first three have a blank between the colon and the carriage return.
inline constexpr char16_t kTempFolderHint[] = u"به طور مثال: \rC:\\Tarn6\\A1\\Mob";
inline constexpr char16_t kDataFolderHint[] = u"به طور مثال: \rC:\\Tarn6\\A1";
inline constexpr char16_t kArchiveFolderHint[] = u"به طور مثال: \rD:\\AutoBack.bkx";
inline constexpr char16_t kLedgerNameHint[] = u"به طور مثال:\rA1";

// The service program beside the panel and its switches. The Windows shell drops the blank
// that leads " /install" when it splits the parameter text, so the program sees "/install".
inline constexpr char16_t kServiceProgramName[] = u"backup_agent";
inline constexpr char16_t kInstallSwitch[] = u"/install";
inline constexpr char16_t kUninstallSwitch[] = u"/uninstall";

}  // namespace tarn::panel
