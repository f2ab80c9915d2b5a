#include "reader/speak_view.h"

#include "app/speak_app.h"
#include "platform/framework/message_box.h"
#include "platform/system/fixed_path.h"
#include "platform/system/module_path.h"
#include "platform/system/program_file.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CSpeakView, CView)

BEGIN_MESSAGE_MAP(CSpeakView, CView)
  ON_MESSAGE(MM_MCINOTIFY, OnMCINotify)
  ON_MESSAGE(WM_SPEAKNEXT, OnSpeakNext)
  ON_COMMAND(ID_SPEAK_PLAY, OnPlay)
  ON_COMMAND(ID_SPEAK_SKIP, OnSkip)
  ON_COMMAND(ID_SPEAK_CANCEL, OnCancel)
  ON_COMMAND(ID_SPEAK_PAUSE, OnPause)
  ON_COMMAND(ID_SPEAK_SLOWER, OnSlower)
  ON_COMMAND(ID_SPEAK_NORMAL_SPEED, OnNormalSpeed)
  ON_COMMAND(ID_SPEAK_FASTER, OnFaster)
  ON_COMMAND(ID_SPEAK_CLIPBOARD, OnReadClipboard)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CSpeakView::CSpeakView() = default;

CSpeakView::~CSpeakView() {
  // A narration cut short by the window closing still frees the alias.
  if (IsNarrating()) CloseBank();
}

void CSpeakView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  m_lpDict = nullptr;
  m_wChar = 0;
  ShowSpeed();

  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  // The data files are named after the executable; only the file name's
  // extension changes, so dotted directories keep their names.
  const char* base = app->m_szBankPath[0] != '\0' ? app->m_szBankPath : app->m_pszHelpFilePath;
  const std::string dictionaryPath = ReplaceExtension(base, ".GB");
  if (!CopyPath(app->m_szBankPath, dictionaryPath)) {
    MessageBox(dictionaryPath.c_str(), "Error Open", MB_OK);
    return;
  }
  if (LoadDictionary(app->m_szBankPath) != 0) return;

  if (m_fileFont.Open(FindProgramFile(app->m_strFontFile).c_str(), CFile::modeRead)) {
    const auto length = static_cast<std::uint32_t>(m_fileFont.GetLength());
    m_nRowGap = static_cast<std::int16_t>(87 - static_cast<std::uint16_t>(length / 3008));
  }

  CopyPath(app->m_szBankPath, ReplaceExtension(app->m_szBankPath, ".WAV"));
}

void CSpeakView::OnDraw(CDC* /*pDC*/) {}
