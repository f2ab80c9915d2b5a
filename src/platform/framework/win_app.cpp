/*
 * Carries the program from its entry to its exit. AfxWinMain sets up the toolkit, fetches the
 * application object, has AfxWinInit fill in its names and paths, then calls InitInstance and Run.
 * The constructor registers that object, so it must exist before AfxWinMain looks for it. File
 * commands go through the document templates, and the first one opens whatever is not open yet.
 * When the main window goes, OnMainWindowDestroyed closes the documents and ends the loop, and Run
 * finishes with ExitInstance.
 */
#include "platform/framework/win_app.h"

#include <QApplication>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/afx_ids.h"
#include "platform/framework/loop_lending.h"
#include "platform/framework/deferred_style_icons.h"
#include "platform/framework/dialog_colours.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/message_box.h"
#include "platform/framework/native_window.h"
#include "platform/framework/resources.h"
#include "platform/framework/toolkit_translation.h"
#include "platform/framework/wnd.h"
#include "platform/media/audio_output.h"
#include "platform/media/notice_poster.h"
#include "platform/framework/file_dialog.h"
#include "platform/system/full_path.h"
#include "platform/system/help_viewer.h"
#include "platform/system/module_path.h"
#include "platform/system/desktop_language.h"
#include "platform/system/desktop_name.h"
#include "platform/system/profile.h"
#include "platform/system/profile_directory.h"

namespace {

CWinApp* currentApp = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(const AfxResources& resources) {
  currentApp = this;
  AfxSetResources(&resources);
}

CWinApp::~CWinApp() {
  // The window goes while the templates still exist, since its end can lead to
  // OnMainWindowDestroyed, which walks them. The application stays registered until both are gone,
  // so code run on the way can still call AfxGetApp.
  if (m_pMainWnd != nullptr) m_pMainWnd->DestroyWindow();
  m_templates.clear();
  // A CWinApp constructed later has taken over the registration, and must keep it.
  if (currentApp == this) {
    currentApp = nullptr;
    AfxSetResources(nullptr);
  }
}

CWinApp* AfxGetApp() { return currentApp; }

int CWinApp::Run() {
  // The loop's own exit code is dropped; the program returns what ExitInstance gives.
  if (m_pMainWnd != nullptr) QApplication::exec();
  return ExitInstance();
}

int CWinApp::ExitInstance() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList(m_pszProfileName);
  return 0;
}

// Takes ownership: the template must come from new. The first one added serves New and Open.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.emplace_back(pTemplate); }

void CWinApp::AddOpenFilter(UINT nIDFilter) { m_openFilters.push_back(nIDFilter); }

void CWinApp::OnFileNew() {
  if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  if (m_templates.empty()) return;
  const CDocTemplate& docTemplate = *m_templates.front();
  const std::string filterName = docTemplate.GetDocString(CDocTemplate::filterName);
  const std::string filterExt = docTemplate.GetDocString(CDocTemplate::filterExt);
  OpenFileRequest request{LoadString(AFX_IDS_OPENFILE), {}};
  // An extension ".txt" becomes the pattern "*.txt". A template without a filter name or extension
  // adds no entry.
  if (!filterName.empty() && !filterExt.empty())
    request.filters.push_back({filterName, "*" + filterExt, docTemplate.GetDocString(CDocTemplate::regFileTypeName)});
  for (const UINT id : m_openFilters) {
    const std::string filter = LoadString(id);
    const std::string label = ExtractSubString(filter, 0), ext = ExtractSubString(filter, 1);
    if (!label.empty() && !ext.empty()) request.filters.push_back({label, "*" + ext});
  }
  request.filters.push_back({LoadString(AFX_IDS_ALLFILTER), "*.*"});
  const std::optional<std::string> chosen =
      GetOpenFileName(m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr, request);
  if (chosen) OpenDocumentFile(chosen->c_str());
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName) {
  // Made full before the search, so that a file named by a relative path still matches the
  // document that has it open.
  const std::string path = AfxFullPath(lpszFileName);
  for (const auto& docTemplate : m_templates) {
    if (CDocument* open = docTemplate->FindOpenDocument(path.c_str())) {
      if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->ActivateFrame();
      return open;
    }
  }
  return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(path.c_str());
}

// The distance from ID_FILE_MRU_FILE1 is the index, so that command itself reads entry 0. An empty
// entry opens nothing.
void CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList) return;
  // A copy: opening the entry reorders the list.
  const std::string path = (*m_pRecentFileList)[static_cast<int>(nID - ID_FILE_MRU_FILE1)];
  if (!path.empty()) OpenDocumentFile(path.c_str());
}

void CWinApp::OnAppExit() {
  // Only asks the window to close; the loop ends later, in OnMainWindowDestroyed.
  if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::WinHelp(DWORD dwData, UINT nCmd) {
  const HWND owner = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
  // The Chinese help file sits beside the English one, which stands in
  // when it is missing.
  const std::string chineseHelp = ReplaceExtension(m_pszHelpFilePath, ".zh_CN.HLP");
  if (AfxUsingSimplifiedChinese() && ::WinHelp(owner, chineseHelp.c_str(), nCmd, dwData)) return;
  // The message appears only when the English file fails as well.
  if (!::WinHelp(owner, m_pszHelpFilePath, nCmd, dwData))
    AfxMessageBox(LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP).c_str());
}

void CWinApp::OnHelpIndex() { WinHelp(0, HELP_INDEX); }

void CWinApp::AddToRecentFileList(const char* path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

void CWinApp::LoadStdProfileSettings() {
  // Needs m_pszProfileName, so it belongs in InitInstance or later. Until it runs there is no
  // list, and adding, opening and saving recent files do nothing.
  m_pRecentFileList = std::make_unique<CRecentFileList>("Recent File List", "File%d");
  m_pRecentFileList->ReadList(m_pszProfileName);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  // Reset first, so that each early return below leaves the default request.
  rCmdInfo = CCommandLineInfo();
  const ParsedArguments parsed = ParseArguments(m_arguments);
  if (parsed.unknown) {
    AfxMessageBox((LoadString(AFX_IDP_UNKNOWN_ARGUMENT) + *parsed.unknown).c_str());
    return;
  }
  if (!parsed.file) return;
  // With an error code these checks do not throw; a path that cannot be examined counts as not
  // there. A directory is refused too.
  std::error_code ignored;
  if (!std::filesystem::exists(*parsed.file, ignored) || std::filesystem::is_directory(*parsed.file, ignored)) {
    ShowMessageBox(m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr,
                   (*parsed.file + LoadString(AFX_IDP_FILE_NOT_FOUND)).c_str(), LoadString(AFX_IDS_OPENFILE).c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  rCmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
  rCmdInfo.m_strFileName = *parsed.file;
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
  AfxSetDialogColours(background, text);
}

std::string CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
  // One more than the longest value, for the closing zero.
  char value[kProfileValueMax + 1];
  GetPrivateProfileString(section, entry, defaultValue, value, sizeof value, m_pszProfileName);
  return value;
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
  // The empty default makes a missing entry come back as empty text, which ends as defaultValue
  // below.
  const std::string text = GetProfileString(section, entry, "");
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "-5" gives -5, while "12px", "+12" and
  // "99999999999" give defaultValue.
  return text.empty() || error != std::errc{} || end != text.data() + text.size() ? defaultValue : value;
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
  return WriteProfileString(section, entry, std::to_string(value).c_str());
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
  return WritePrivateProfileString(section, entry, value, m_pszProfileName);
}

void CWinApp::OnMainWindowDestroyed() {
  // Cleared before the documents close, so that code they run finds no main window instead of a
  // dead one.
  m_pMainWnd = nullptr;
  for (auto& docTemplate : m_templates) docTemplate->CloseAllDocuments();
  AfxPostQuitMessage(0);
}

BOOL AfxWinInit(CWinApp* app, const std::string& exePath) {
  app->m_strHelpFilePath = ReplaceExtension(exePath, ".HLP");
  app->m_strExeName = std::string(FileTitleOf(exePath));
  // Built from the name set just above: "speak" gives "speak.INI".
  app->m_strProfileName = app->m_strExeName + ".INI";
  app->m_strAppName = LoadString(AFX_IDS_APP_TITLE);
  // These pointers look into the strings' own buffers, so the strings must not change afterwards.
  app->m_pszHelpFilePath = app->m_strHelpFilePath.c_str();
  app->m_pszExeName = app->m_strExeName.c_str();
  app->m_pszProfileName = app->m_strProfileName.c_str();
  app->m_pszAppName = app->m_strAppName.c_str();
  // Done before InitInstance, which may already read settings.
  MoveProfileFromSharedDirectory(app->m_pszProfileName);
  AfxInitMessageQueue();
  SetMciNotifySink([](HWND window, WPARAM code, LPARAM deviceId) {
    // A notice AfxKeepRungNotice takes is not posted as well.
    if (!AfxKeepRungNotice(window, code, deviceId)) PostMessage(window, MM_MCINOTIFY, code, deviceId);
  });
  AfxLendLoopToMedia();
  // Shown once the command that opened the device is done, so the prompt
  // its menu or button leaves behind does not cover it.
  SetNoSoundOutputSink([] {
    QMetaObject::invokeMethod(
        qApp,
        [] {
          // Looked up when the queued call runs, as the main window may have gone since it was
          // queued.
          CWinApp* current = AfxGetApp();
          auto* frame = current != nullptr ? dynamic_cast<CFrameWnd*>(current->m_pMainWnd) : nullptr;
          if (frame != nullptr) frame->SetMessageText(AFX_IDS_NO_SOUND_OUTPUT);
        },
        Qt::QueuedConnection);
  });
  return TRUE;
}

namespace {

// The desktop matches windows to the menu entry by these: the X11 class
// takes the application name, its instance part the program's name as
// invoked, and the Wayland app id the desktop file name.
std::vector<char*> ArgumentsAsDesktopName(int argc, char** argv) {
  // Static because the returned array points into it, and QApplication needs its arguments for as
  // long as it lives.
  static std::string name = kDesktopName;
  // The extra element copies the null that ends argv.
  std::vector<char*> arguments(argv, argv + argc + 1);
  arguments[0] = name.data();
  return arguments;
}

// With none of these the toolkit aborts, and says only that reinstalling
// might help.
bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    // A variable set to empty text counts as not set.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int AfxWinMain(int argc, char** argv) {
  if (!DisplayNamed()) {
    std::fprintf(stderr, "%s: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                 argc > 0 ? argv[0] : "speak");
    return 1;
  }
  std::vector<char*> arguments = ArgumentsAsDesktopName(argc, argv);
  // On X11 the toolkit paints into memory shared with the X server and, before
  // painting a region again, waits for the server to finish reading it: a round
  // trip for every paint of the ticker while reading aloud. Without the shared
  // memory each paint is sent in the request and nothing waits.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication::setApplicationName(kDesktopName);
  QApplication::setDesktopFileName(kDesktopId);
  // Takes argc by reference and removes the options it knows from both argc and the array.
  QApplication toolkit(argc, arguments.data());
  // Comes after the QApplication, which the translator needs as its parent.
  if (DesktopUsesSimplifiedChinese()) {
    AfxUseSimplifiedChinese(true);
    AfxInstallToolkitTranslation();
  }
  InstallDeferredIconStyle();
  CWinApp* app = AfxGetApp();
  if (app == nullptr || !AfxWinInit(app, GetModuleFileName())) return 1;
  // Uses the reduced argc: "speak -style fusion a.txt" starts with 4, is left with 2, and only
  // "a.txt" is stored.
  app->m_arguments.assign(arguments.begin() + 1, arguments.begin() + argc);
  // A refused start skips the loop but still goes through ExitInstance.
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
