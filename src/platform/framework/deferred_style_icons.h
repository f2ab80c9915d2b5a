// The application style, with the icons of toolbars' and menu bars'
// extension buttons read only when one is first drawn. Private to the
// platform.
#pragma once

#include <QProxyStyle>

// The buttons ask for their icon when built, though they stay hidden while
// everything fits; reading the icon's file then guesses its format, which
// loads every image plugin. The icon drawn is the same one, later.
class DeferredIconStyle final : public QProxyStyle {
 public:
  // key: the style's name, as QStyleFactory knows it.
  explicit DeferredIconStyle(const QString& key) : QProxyStyle(key) {}

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

// Makes the toolkit's current style (the one it chose, or was told to use)
// a DeferredIconStyle.
void InstallDeferredIconStyle();
