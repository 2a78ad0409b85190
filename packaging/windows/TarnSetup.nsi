; The Windows setup of the Tarn report companion: installs the programs for every user of the
; machine, registers and starts the Tarn_Backup service, starts the panel at logon, and removes
; it all again, keeping the user's settings (setup.txt) and report (rep1.fr3) unless asked.
;
; makensis -DVERSION=1.0.0 -DSTAGE=<folder of `cmake --install`> -DOUTFILE=TarnSetup-1.0.0.exe
; Silent: TarnSetup-<version>.exe /S [/D=<folder>]; uninstall.exe /S keeps the user's files.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include StrFunc.nsh
${StrStr}
${UnStrStr}

!define PRODUCT "Tarn Reports"
!define SERVICE "Tarn_Backup"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TarnReports"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Tarn Backup Panel"
; BUILTIN\Users by its well-known identifier, which every language of Windows understands.
!define USERS_SID "*S-1-5-32-545"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartPanelAsUser
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Farsi"

LangString RegisterFailed ${LANG_ENGLISH} "The service ${SERVICE} could not be registered (backup_agent.exe /install ended with $0). The programs are installed; run the setup again as an administrator."
LangString RegisterFailed ${LANG_FARSI} "سرویس ${SERVICE} ثبت نشد (backup_agent.exe /install با کد $0 پایان یافت). برنامه‌ها نصب شدند؛ نصب را دوباره با دسترسی مدیر اجرا کنید."
LangString RemoveUserFiles ${LANG_ENGLISH} "Also remove your settings (setup.txt) and your report (rep1.fr3)?"
LangString RemoveUserFiles ${LANG_FARSI} "تنظیمات (setup.txt) و گزارش (rep1.fr3) شما هم حذف شوند؟"
LangString PanelShortcut ${LANG_ENGLISH} "Tarn Backup Panel"
LangString PanelShortcut ${LANG_FARSI} "کپی اتوماتیک تارن"

; Stops the service when it is registered and waits (up to 30 s) until it has stopped, so that
; its program can be replaced or removed.
!macro StopServiceAndWait un
Function ${un}StopServiceAndWait
  nsExec::Exec '"$SYSDIR\sc.exe" stop ${SERVICE}'
  Pop $0
  StrCpy $1 0
  ${Do}
    nsExec::ExecToStack '"$SYSDIR\sc.exe" query ${SERVICE}'
    Pop $0
    Pop $2
    ${If} $0 != 0
      ${Break}  ; not registered
    ${EndIf}
    !if "${un}" == "un."
      ${UnStrStr} $3 $2 "STOPPED"
    !else
      ${StrStr} $3 $2 "STOPPED"
    !endif
    ${If} $3 != ""
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 > 60
      ${Break}
    ${EndIf}
    Sleep 500
  ${Loop}
FunctionEnd
!macroend
!insertmacro StopServiceAndWait ""
!insertmacro StopServiceAndWait "un."

; The setup runs elevated; the panel must run as the user who logged on, so the shell starts it.
Function StartPanelAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\backup_panel.exe"'
FunctionEnd

; The user may change these two files, and only these: the program folder stays the
; administrators', since the service runs its program from it with the system's rights.
Function CreateUserFiles
  ${IfNot} ${FileExists} "$INSTDIR\setup.txt"
    FileOpen $0 "$INSTDIR\setup.txt" w
    FileClose $0
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\rep1.fr3"
    nsExec::ExecToLog '"$INSTDIR\tarn_report.exe" default "$INSTDIR\rep1.fr3"'
    Pop $0
  ${EndIf}
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR\setup.txt" /grant ${USERS_SID}:M'
  Pop $0
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR\rep1.fr3" /grant ${USERS_SID}:M'
  Pop $0
FunctionEnd

Section "Install"
  SetShellVarContext all
  SetRegView 64
  ; An older version's panel and service hold their programs open.
  nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM backup_panel.exe'
  Pop $0
  Call StopServiceAndWait

  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  Call CreateUserFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; An upgrade keeps the registration it finds.
  ReadRegStr $0 HKLM "SYSTEM\CurrentControlSet\Services\${SERVICE}" "ImagePath"
  ${If} $0 == ""
    nsExec::ExecToLog '"$INSTDIR\backup_agent.exe" /install /silent'
    Pop $0
    ${If} $0 != 0
      MessageBox MB_OK|MB_ICONEXCLAMATION "$(RegisterFailed)" /SD IDOK
      SetErrorLevel 2
    ${EndIf}
  ${EndIf}
  nsExec::ExecToLog '"$SYSDIR\sc.exe" start ${SERVICE}'
  Pop $0

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\$(PanelShortcut).lnk" "$INSTDIR\backup_panel.exe"
  WriteRegStr HKLM "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\backup_panel.exe"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tarn"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\backup_panel.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM backup_panel.exe'
  Pop $0
  Call un.StopServiceAndWait
  nsExec::ExecToLog '"$INSTDIR\backup_agent.exe" /uninstall /silent'
  Pop $0

  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\translations"
  MessageBox MB_YESNO|MB_DEFBUTTON2|MB_ICONQUESTION "$(RemoveUserFiles)" /SD IDNO IDNO keepUserFiles
    Delete "$INSTDIR\setup.txt"
    Delete "$INSTDIR\rep1.fr3"
  keepUserFiles:
  RMDir "$INSTDIR"  ; stays while the user's files are kept

  Delete "$SMPROGRAMS\${PRODUCT}\*.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegValue HKLM "${RUN_KEY}" "${RUN_VALUE}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
