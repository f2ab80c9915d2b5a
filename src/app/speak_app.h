// CSpeakApp: the application object, holding the strings through which the
// shell and the reading engine meet.
#pragma once

#include <string>

#include "platform/framework/win_app.h"
#include "reader/data_paths.h"

class CSpeakApp : public CWinApp {
 public:
  CSpeakApp();

  BOOL InitInstance() override;

  // Saves a changed speed or Readings setting beside the recent-file list.
  int ExitInstance() override;

  std::string m_strFontFile;    // the glyph font file, from the profile
  int m_nSpeed = 100;           // the reading's pace in percent, from the profile
  char m_szCurrentFile[kPathArraySize]{};   // what Play acts on
  char m_szBankPath[kPathArraySize]{};      // base of the dictionary and voice-bank paths
  bool m_bReadByWord = true;    // the Readings setting: Words, or Characters

 protected:
  void OnAppAbout();
  // The profile's speed, kNormalSpeed for one the program does not take.
  int GetProfileSpeed();
  bool GetProfileReadByWord();

  DECLARE_MESSAGE_MAP()
};
