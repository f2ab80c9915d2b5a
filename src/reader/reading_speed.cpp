// Slower, Normal Speed and Faster, and the speed's status-bar pane.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/speak_app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/status_bar.h"
#include "reader/reading_sizes.h"
#include "reader/speak_view.h"
#include "res/resource.h"

void CSpeakView::OnSlower() { SetSpeed(static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed - kSpeedStep); }

void CSpeakView::OnNormalSpeed() { SetSpeed(kNormalSpeed); }

void CSpeakView::OnFaster() { SetSpeed(static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed + kSpeedStep); }

void CSpeakView::SetSpeed(int percent) {
  auto* app = static_cast<CSpeakApp*>(AfxGetApp());
  app->m_nSpeed = std::clamp(percent, kSlowestSpeed, kFastestSpeed);
  if (IsNarrating()) SendSpeed();
  ShowSpeed();
}

void CSpeakView::ShowSpeed() {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd);
  CStatusBar* bar = frame != nullptr ? frame->GetMessageBar() : nullptr;
  const int pane = bar != nullptr ? bar->CommandToIndex(ID_INDICATOR_SPEED) : -1;
  if (pane < 0) return;
  const int speed = static_cast<CSpeakApp*>(AfxGetApp())->m_nSpeed;
  char text[64] = "";
  if (speed != kNormalSpeed) std::snprintf(text, sizeof text, LoadString(IDS_SPEED).c_str(), speed);
  bar->SetPaneText(pane, text);
}
