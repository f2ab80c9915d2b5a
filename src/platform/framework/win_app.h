// CWinApp: the application object. The framework works out its values from
// the executable's path, calls InitInstance and runs the message loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/afx_ids.h"
#include "platform/framework/cmd_target.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/recent_file_list.h"
#include "platform/framework/resources.h"
#include "platform/system/help_viewer.h"

class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const AfxResources& resources);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  // The message loop; it ends at once when there is no main window.
  virtual int Run();
  // Saves the recent-file list.
  virtual int ExitInstance();

  void AddDocTemplate(CDocTemplate* pTemplate);
  // The Open dialog offers the file type of string nIDFilter ("label\n.ext")
  // after the documents' own and before all files.
  void AddOpenFilter(UINT nIDFilter);
  void AddToRecentFileList(const char* path);
  // The full path of lpszFileName is opened by the template, unless a
  // document has that path already: then its frame comes to the front.
  virtual CDocument* OpenDocumentFile(const char* lpszFileName);
  // Shows the help file; HELP_QUIT closes it.
  void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

  // Command handlers the program's message map may bind.
  void OnFileNew();
  void OnFileOpen();
  void OnHelpIndex();
  // Bound by the framework's own map.
  void OnAppExit();
  void OnOpenRecentFile(UINT nID);
  void LoadStdProfileSettings();
  // Reads the command line AfxWinMain was given. A refused argument shows
  // "Unknown argument: X", a FILE that is not there the Open dialog's
  // "File not found" box; either way the program starts as with none.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  void SetDialogBkColor(COLORREF background, COLORREF text);

  std::string GetProfileString(const char* section, const char* entry, const char* defaultValue);
  // The entry as a decimal number; defaultValue when it is missing or not one.
  int GetProfileInt(const char* section, const char* entry, int defaultValue);
  BOOL WriteProfileInt(const char* section, const char* entry, int value);
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);

  // Called by the main frame once its window is gone: the documents close
  // and the message loop ends.
  void OnMainWindowDestroyed();

  // Worked out before InitInstance (AfxWinInit).
  const char* m_pszAppName = "";
  const char* m_pszExeName = "";
  const char* m_pszHelpFilePath = "";
  const char* m_pszProfileName = "";
  int m_nCmdShow = 1;  // SW_SHOWNORMAL: Linux starts programs in their normal state
  // The command line after the program's name, the toolkit's own options
  // (-platform, -style…) taken out.
  std::vector<std::string> m_arguments;

  CWnd* m_pMainWnd = nullptr;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;

 protected:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::vector<UINT> m_openFilters;

  DECLARE_MESSAGE_MAP()

 private:
  friend BOOL AfxWinInit(CWinApp* app, const std::string& exePath);
  std::string m_strAppName;
  std::string m_strExeName;
  std::string m_strHelpFilePath;
  std::string m_strProfileName;
};

CWinApp* AfxGetApp();

// Works out the framework values from the executable's path and connects
// the message queue. Needs the QApplication to exist.
BOOL AfxWinInit(CWinApp* app, const std::string& exePath);

// The program's entry: toolkit, framework values, InitInstance, message loop.
int AfxWinMain(int argc, char** argv);
