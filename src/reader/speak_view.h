// CSpeakView: the reader view. It holds the whole reading engine's state and
// the ticker, its client area.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/file.h"
#include "platform/framework/view.h"
#include "platform/system/private_temp_file.h"
#include "reader/dictionary.h"
#include "reader/word_file.h"
#include "reader/reading_step.h"
#include "reader/text_file_source.h"

// A reading step that handed a long silent run back to the message loop
// goes on at this message, posted to the view itself.
inline constexpr UINT WM_SPEAKNEXT = WM_USER + 1;
// Play found no usable word file: the message pane says so once the
// command is done, so the prompt it leaves behind does not cover it.
inline constexpr UINT WM_WORDFILENOTICE = WM_USER + 2;

class CSpeakView : public CView {
  DECLARE_DYNCREATE(CSpeakView)

 public:
  CSpeakView();
  ~CSpeakView() override;

  // The set-up: the dictionary, the glyph font and the voice bank's path.
  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;

  // 0: loaded; 1: the file cannot be opened (the user has been told).
  int LoadDictionary(const char* path);
  // The syllable number of a character (at most two bytes), or -1.
  std::int16_t LookupSyllable(const char* pattern) const;
  // The word file, read once; false when it is missing or broken.
  bool LoadWords();
  // The glyph font file's record number of a two-byte character.
  WORD GlyphIndex(BYTE lead, BYTE trail) const;

  // The reading loop.
  void OnPlay();
  void OnSkip();
  void OnCancel();
  // Pause, and Space: a reading pauses once its syllable has been heard, a
  // paused one goes on, and with none Play runs.
  void OnPause();
  BOOL IsPaused() const { return m_bPaused; }
  // Another text chosen while a reading is paused ends that reading.
  void EndPausedNarration();
  LRESULT OnMCINotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnSpeakNext(WPARAM wParam, LPARAM lParam);
  LRESULT OnWordFileNotice(WPARAM wParam, LPARAM lParam);
  void SpeakNext();
  // Whether a narration runs: the text stays open exactly that long.
  BOOL IsNarrating() const { return m_fileText.m_hFile != CFile::hFileNull; }
  // Whether the last narration ended because the voice bank could not be
  // read to a syllable's end (it was cut short while reading).
  BOOL BankEndedEarly() const { return m_bBankEndedEarly; }

  // The voice bank's commands.
  void PlayWholeFile(const char* path);
  BOOL OpenBank();
  // 0, or the sound device's error.
  MCIERROR PlayUnit(LONG n);
  void CloseBank();
  // Tells the open bank the application's speed.
  BOOL SendSpeed();

  // The pace, a step at a time, kept in the application's m_nSpeed; a
  // reading under way takes it from its next syllable on.
  void OnSlower();
  void OnNormalSpeed();
  void OnFaster();
  void SetSpeed(int percent);
  // The speed in its status-bar pane; the pane is blank at the normal speed.
  void ShowSpeed();
  // Read by Word turns the Readings setting over, for the next Play; its
  // item is checked while it reads by word.
  void OnReadByWord();
  void ShowReadByWord();

  // Reads words given as text, not as a file: at once, ending any reading
  // under way, from a private copy, with "Clipboard" for the document's
  // title; the recent-file list stays as it is.
  void OnReadClipboard();
  void ReadWords(const std::string& utf8);

  std::unique_ptr<const DictionaryIndex> m_lpDict;  // the dictionary; null: none loaded
  LONG m_lUnits = 0;              // whole syllable units in the voice bank
  CFile m_fileText;               // open exactly while a narration runs
  CFile m_fileFont;               // the glyph font file, open from the set-up on
  std::int16_t m_nRowGap = 0;     // GB2312 rows the font file lacks
  std::int16_t m_wChar = 0;       // the character waiting to be painted; 0: none
  LONG m_lUnitShown = -1;         // the syllable m_wChar was spoken with; -1: shown silent
  std::unique_ptr<PrivateTempFile> m_pWordsCopy;  // the last words read, while Play may read them again
  std::string m_strWordPath;      // the word file beside the dictionary
  std::optional<WordFile> m_words;  // read by word with it; none: by character
  bool m_bWordsTried = false;     // the word file has been read, or found missing or broken

 protected:
  void OnPaint();

  DECLARE_MESSAGE_MAP()

 private:
  TextFileSource m_textSource{m_fileText};
  std::optional<ReadingCursor> m_reading;  // over m_fileText while a narration runs
  BOOL m_bBankEndedEarly = FALSE;
  BOOL m_bPaused = FALSE;
  BOOL m_bStepHeld = FALSE;      // a notice came while paused: its step waits for the resume
  DWORD m_dwPauseWaited = 0;     // of a pending pause, what was waited before the step was held
  BOOL m_bPauseHeld = FALSE;     // a pause was pending when the step was held

  void EndNarration();
  // Goes on with a paused reading: with the step that waited, if one did.
  void Resume();
  void ShowPaused(BOOL bPaused);
  // A line in the status bar's message pane, where the program says what
  // went wrong or what it is doing.
  void ShowMessage(const std::string& text);
  // A character shown without sound, painted at once; it begins a pause
  // unless it is a number's separator or an unsaid zero.
  void ShowSilent(int cellWidth, bool beginsPause);
};
