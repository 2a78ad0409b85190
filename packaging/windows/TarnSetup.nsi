; The Windows setup of the Tarn report companion: installs the programs for every user of the
; machine into a folder only administrators may change, registers and starts the Tarn_Backup
; service under its own virtual account with its event source, starts the panel at logon, and
; removes it all again, keeping the user's settings (setup.txt) and report (rep1.fr3) unless
; asked.
;
; makensis -DVERSION=1.0.0 -DSTAGE=<folder of `cmake --install`> -DOUTFILE=TarnSetup-1.0.0.exe
; Silent: TarnSetup-<version>.exe /S [/D=<folder>]; uninstall.exe /S keeps the user's files.
; Exit codes: 2 the service could not be registered, 3 the folder was refused (nothing written).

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
; The accounts that may own an existing program folder, besides the administrator who runs the
; setup: the administrators, the system, TrustedInstaller.
!define ADMINISTRATORS_SID "S-1-5-32-544"
!define SYSTEM_SID "S-1-5-18"
!define TRUSTED_INSTALLER_SID "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"
; The program folder's rights, replacing whatever it had: owner Administrators; SYSTEM and
; Administrators full control, Users read and execute, for the folder and all in it; nothing
; from the parent folder (which on a drive root lets every user write).
!define FOLDER_SDDL "O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)"
; The service's event source. Keep in step with kErrorEventId in
; platform/windows/ServiceErrorLog.cpp: EventCreate.exe's table shows events 1 to 1000 as
; their one text.
!define EVENTLOG_KEY "SYSTEM\CurrentControlSet\Services\EventLog\Application\${SERVICE}"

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
LangString FolderNotAdministrators ${LANG_ENGLISH} "The folder $INSTDIR belongs to another account ($0); the service runs its programs from there, so its owner could run anything in the service's place. Choose another folder, or give the folder to the Administrators first."
LangString FolderNotAdministrators ${LANG_FARSI} "پوشه $INSTDIR متعلق به حساب دیگری است ($0)؛ سرویس برنامه‌هایش را از آنجا اجرا می‌کند، پس مالک آن می‌تواند هر چیزی را به جای سرویس اجرا کند. پوشه دیگری انتخاب کنید یا مالکیت پوشه را اول به Administrators بدهید."
LangString FolderRightsFailed ${LANG_ENGLISH} "The rights of the folder $INSTDIR could not be set (error $0). Nothing was installed."
LangString FolderRightsFailed ${LANG_FARSI} "دسترسی‌های پوشه $INSTDIR تنظیم نشد (خطای $0). چیزی نصب نشد."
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

; The text form of the security identifier at address $1, in $0 ("" when it has none).
Function SidText
  StrCpy $0 ""
  System::Call 'advapi32::ConvertSidToStringSidW(p r1, *p .r3) i .r2'
  ${If} $2 != 0
    System::Call '*$3(&w${NSIS_MAX_STRLEN} .r0)'
    System::Call 'kernel32::LocalFree(p r3)'
  ${EndIf}
FunctionEnd

; $0: the owner of $INSTDIR, and $4: the account that runs the setup ("" when not readable).
Function ReadFolderOwnerAndSetupAccount
  ; SE_FILE_OBJECT 1, OWNER_SECURITY_INFORMATION 1
  System::Call 'advapi32::GetNamedSecurityInfoW(w "$INSTDIR", i 1, i 1, *p .r1, p 0, p 0, p 0, *p .r5) i .r2'
  StrCpy $6 ""
  ${If} $2 == 0
    Call SidText
    StrCpy $6 $0
    System::Call 'kernel32::LocalFree(p r5)'
  ${EndIf}
  StrCpy $4 ""
  ; the process itself (-1), TOKEN_QUERY 8; TokenUser 1 gives the account's identifier first
  System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r7) i .r2'
  ${If} $2 != 0
    System::Alloc 1024
    Pop $8
    System::Call 'advapi32::GetTokenInformation(p r7, i 1, p r8, i 1024, *i .r9) i .r2'
    ${If} $2 != 0
      System::Call '*$8(p .r1)'
      Call SidText
      StrCpy $4 $0
    ${EndIf}
    System::Free $8
    System::Call 'kernel32::CloseHandle(p r7)'
  ${EndIf}
  StrCpy $0 $6
FunctionEnd

; Before anything is written: an existing folder must belong to the administrators (its owner
; may always change its rights), then the folder gets FOLDER_SDDL, wherever it is. The service
; runs its program from this folder, so whoever may write there could run code as the service.
Function SecureInstallFolder
  ${If} ${FileExists} "$INSTDIR\*.*"
    Call ReadFolderOwnerAndSetupAccount
    StrCpy $9 0
    ${If} $0 == "${ADMINISTRATORS_SID}"
    ${OrIf} $0 == "${SYSTEM_SID}"
    ${OrIf} $0 == "${TRUSTED_INSTALLER_SID}"
      StrCpy $9 1
    ${ElseIf} $0 != ""
    ${AndIf} $0 == $4
      StrCpy $9 1  ; made by the administrator who runs the setup
    ${EndIf}
    ${If} $9 == 0
      MessageBox MB_OK|MB_ICONSTOP "$(FolderNotAdministrators)" /SD IDOK
      SetErrorLevel 3
      Abort
    ${EndIf}
  ${EndIf}
  CreateDirectory "$INSTDIR"
  ; ?e leaves the call's last error on the stack
  System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w "${FOLDER_SDDL}", i 1, *p .r1, p 0) i .r2 ?e'
  Pop $0
  ${If} $2 != 0
    System::Call 'advapi32::GetSecurityDescriptorOwner(p r1, *p .r3, *i .r4) i .r2'
    System::Call 'advapi32::GetSecurityDescriptorDacl(p r1, *i .r4, *p .r5, *i .r6) i .r2'
    ; OWNER 1 | DACL 4 | PROTECTED_DACL 0x80000000: the parent's entries are dropped
    System::Call 'advapi32::SetNamedSecurityInfoW(w "$INSTDIR", i 1, i 0x80000005, p r3, p 0, p r5, p 0) i .r0'
    System::Call 'kernel32::LocalFree(p r1)'
  ${EndIf}
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONSTOP "$(FolderRightsFailed)" /SD IDOK
    SetErrorLevel 3
    Abort
  ${EndIf}
FunctionEnd

; The user may change these two files, and only these: the program folder stays the
; administrators', since the service runs its program from it.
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
  Call SecureInstallFolder
  ; An older version's panel and service hold their programs open.
  nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM backup_panel.exe'
  Pop $0
  Call StopServiceAndWait

  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  Call CreateUserFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The service's errors go to the Application event log under its own source.
  WriteRegExpandStr HKLM "${EVENTLOG_KEY}" "EventMessageFile" "%SystemRoot%\System32\EventCreate.exe"
  WriteRegDWORD HKLM "${EVENTLOG_KEY}" "TypesSupported" 7
  ; Registers the service, or moves an older version's registration (under the local system
  ; account) to the virtual account, keeping its start type.
  nsExec::ExecToLog '"$INSTDIR\backup_agent.exe" /install /silent'
  Pop $0
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(RegisterFailed)" /SD IDOK
    SetErrorLevel 2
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
  DeleteRegKey HKLM "${EVENTLOG_KEY}"

  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\fonts"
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
