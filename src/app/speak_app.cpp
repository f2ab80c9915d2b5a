#include "app/speak_app.h"

#include <cstring>

#include "app/speak_doc.h"
#include "frame/about_dlg.h"
#include "frame/main_frame.h"
#include "platform/framework/doc_template.h"
#include "platform/system/fixed_path.h"
#include "reader/reading_sizes.h"
#include "reader/readings_setting.h"
#include "reader/speak_view.h"
#include "res/resources.h"

BEGIN_MESSAGE_MAP(CSpeakApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
  ON_COMMAND(ID_HELP_INDEX, CWinApp::OnHelpIndex)
END_MESSAGE_MAP()

CSpeakApp::CSpeakApp() : CWinApp(speakResources) {}

BOOL CSpeakApp::InitInstance() {
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  LoadStdProfileSettings();
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSpeakDoc),
                                        RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CSpeakView)));
  // UTF-8 and UTF-16 texts are read too, and they are mostly *.txt.
  AddOpenFilter(IDS_TEXTFILTER);
  m_strFontFile = GetProfileString("Salvoren", "Font", "song16.fon");
  m_nSpeed = GetProfileSpeed();
  m_bReadByWord = GetProfileReadByWord();
  // A help-file path too long for the array stays out of it; the reader's
  // set-up reports the data path it then cannot use.
  CopyPath(m_szBankPath, m_pszHelpFilePath);
  std::strcpy(m_szCurrentFile, "THANKS.WAV");
  OnFileNew();
  // A file named on the command line (the file manager's Open With) is
  // chosen as File > Open chooses it.
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen) OpenDocumentFile(cmdInfo.m_strFileName.c_str());
  return TRUE;
}

int CSpeakApp::GetProfileSpeed() {
  const int speed = GetProfileInt("Salvoren", "Speed", kNormalSpeed);
  // A speed the sound cannot take reads at the normal one.
  return speed < kSlowestSpeed || speed > kFastestSpeed ? kNormalSpeed : speed;
}

bool CSpeakApp::GetProfileReadByWord() {
  return !ReadsByCharacter(GetProfileString("Salvoren", "Readings", "Words"));
}

int CSpeakApp::ExitInstance() {
  // A speed never changed leaves the profile as it was, or absent.
  if (m_nSpeed != GetProfileSpeed()) WriteProfileInt("Salvoren", "Speed", m_nSpeed);
  if (m_bReadByWord != GetProfileReadByWord())
    WriteProfileString("Salvoren", "Readings", m_bReadByWord ? "Words" : "Characters");
  return CWinApp::ExitInstance();
}

void CSpeakApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
