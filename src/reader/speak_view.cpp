#include "reader/speak_view.h"

#include "app/speak_app.h"
#include "display/ticker_sizes.h"
#include "platform/framework/message_box.h"
#include "platform/framework/resources.h"
#include "platform/system/fixed_path.h"
#include "reader/data_paths.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CSpeakView, CView)

BEGIN_MESSAGE_MAP(CSpeakView, CView)
  ON_MESSAGE(MM_MCINOTIFY, OnMCINotify)
  ON_MESSAGE(WM_SPEAKNEXT, OnSpeakNext)
  ON_MESSAGE(WM_WORDFILENOTICE, OnWordFileNotice)
  ON_COMMAND(ID_SPEAK_PLAY, OnPlay)
  ON_COMMAND(ID_SPEAK_SKIP, OnSkip)
  ON_COMMAND(ID_SPEAK_CANCEL, OnCancel)
  ON_COMMAND(ID_SPEAK_PAUSE, OnPause)
  ON_COMMAND(ID_SPEAK_SLOWER, OnSlower)
  ON_COMMAND(ID_SPEAK_NORMAL_SPEED, OnNormalSpeed)
  ON_COMMAND(ID_SPEAK_FASTER, OnFaster)
  ON_COMMAND(ID_SPEAK_CLIPBOARD, OnReadClipboard)
  ON_COMMAND(ID_SPEAK_BY_WORD, OnReadByWord)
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
  ShowReadByWord();

  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  // The bank path holds the help path on the first set-up, the bank's after.
  const char* base = app->m_szBankPath[0] != '\0' ? app->m_szBankPath : app->m_pszHelpFilePath;
  const DataPaths paths = DataPathsOf(base, app->m_strFontFile);
  if (!CopyPath(app->m_szBankPath, paths.dictionary)) {
    MessageBox(paths.dictionary.c_str(), LoadString(IDS_ERROR_OPEN).c_str(), MB_OK);
    return;
  }
  if (LoadDictionary(app->m_szBankPath) != 0) return;

  if (m_fileFont.Open(paths.font.c_str(), CFile::modeRead)) {
    const auto length = static_cast<std::uint32_t>(m_fileFont.GetLength());
    m_nRowGap = static_cast<std::int16_t>(kFontRows - static_cast<std::uint16_t>(length / kFontRowBytes));
  }

  CopyPath(app->m_szBankPath, paths.bank);
  // Read at the first Play by word, so that start-up does not wait for it.
  m_strWordPath = paths.words;
  m_words.reset();
  m_bWordsTried = false;
}

void CSpeakView::OnDraw(CDC* /*pDC*/) {}
