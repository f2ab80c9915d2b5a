// Slower, Normal Speed and Faster, and Read by Word: how the next syllables are read.
#include <algorithm>

#include "app/speak_app.h"
#include "reader/reading_sizes.h"
#include "reader/speak_view.h"

void CSpeakView::OnSlower() { SetSpeed(static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed - kSpeedStep); }

void CSpeakView::OnNormalSpeed() { SetSpeed(kNormalSpeed); }

void CSpeakView::OnFaster() { SetSpeed(static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed + kSpeedStep); }

void CSpeakView::SetSpeed(int percent) {
  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  app->m_nSpeed = std::clamp(percent, kSlowestSpeed, kFastestSpeed);
  if (IsNarrating()) SendSpeed();
  ShowSpeed();
}

void CSpeakView::OnReadByWord() {
  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  app->m_bReadByWord = !app->m_bReadByWord;
  ShowReadByWord();
}
