#include "app/speak_doc.h"

IMPLEMENT_DYNCREATE(CSpeakDoc, CDocument)

BOOL CSpeakDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  // Until a text is chosen, Play acts on the start-up sound.
  SetTitle("THANKS.WAV");
  return TRUE;
}
