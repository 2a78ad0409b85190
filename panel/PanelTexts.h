// The panel's own texts: captions, tray and menu texts and the service display words, each
// defined once here and used by name.
#pragma once

#include <string_view>

namespace tarn::panel {

// The window's caption; it begins with one blank.
inline constexpr char16_t kFormCaption[] = u" تنظیمات کپی اتواتیک تارن";
inline constexpr char16_t kCheckBox1Caption[] = u"وضعیت کپی";
inline constexpr char16_t kLabel1Initial[] = u"------";
inline constexpr char16_t kButton2Caption[] = u"طراحی";
inline constexpr char16_t kButton3Caption[] = u"چاپ";
inline constexpr char16_t kButton4Caption[] = u"اجرا";
inline constexpr char16_t kLabel8Caption[] = u"Tarn Tools 1.0";
inline constexpr char16_t kButton1Caption[] = u"ذخیره تنظیمات";
inline constexpr char16_t kLabel2Caption[] = u"مسیر کپی موقت فایلها";
inline constexpr char16_t kLabel3Caption[] = u"مسیر اطلاعات حسابداری";
inline constexpr char16_t kLabel4Caption[] = u"مسیر کپی های پشتیبان";
inline constexpr char16_t kLabel5Caption[] = u"نام دفتر مالی";
inline constexpr char16_t kLabel7Caption[] = u"اجرا در هر";
inline constexpr char16_t kLabel6Caption[] = u"دقیقه";
// The fields' tooltips: these words, then a carriage return and an example.
inline constexpr char16_t kExamplePrefix[] = u"به طور مثال:";
inline constexpr char16_t kTrayHint[] = u"کپی اتوماتیک تارن";
inline constexpr char16_t kBalloonTitle[] = u"کپی اتوماتیک تارن";
inline constexpr char16_t kInitialBalloonText[] = u"تارن";
inline constexpr char16_t kN2Caption[] = u"نمایش پنجره وضعیت";
inline constexpr char16_t kN5Caption[] = u"سرویس";
inline constexpr char16_t kN6Caption[] = u"نصب سرویس";
inline constexpr char16_t kN7Caption[] = u"برداشتن سرویس";
inline constexpr char16_t kN1Caption[] = u"خروج کامل";
// Shown by a copy that cannot bind the status port.
inline constexpr char16_t kAlreadyRunningText[] = u"قبلا اجرا شده";
inline constexpr char16_t kServiceOnLabel[] = u"فعال";
inline constexpr char16_t kServiceOnBalloon[] = u"فعال";
inline constexpr char16_t kServiceOffLabel[] = u"خاموش";
inline constexpr char16_t kServiceOffBalloon[] = u"غیر فعال (خاموش)";

// The fields' tooltips: the first three have a blank between the colon and the carriage return.
inline constexpr char16_t kEdit1Hint[] = u"به طور مثال: \rC:\\Tarn6\\A1\\Mob";
inline constexpr char16_t kEdit2Hint[] = u"به طور مثال: \rC:\\Tarn6\\A1";
inline constexpr char16_t kEdit3Hint[] = u"به طور مثال: \rD:\\AutoBack.bkx";
inline constexpr char16_t kEdit4Hint[] = u"به طور مثال:\rA1";

// The service program beside the panel and its switches. The Windows shell drops the blank
// that leads " /install" when it splits the parameter text, so the program sees "/install".
inline constexpr char16_t kServiceProgramName[] = u"backup_agent";
inline constexpr char16_t kInstallSwitch[] = u"/install";
inline constexpr char16_t kUninstallSwitch[] = u"/uninstall";

}  // namespace tarn::panel
