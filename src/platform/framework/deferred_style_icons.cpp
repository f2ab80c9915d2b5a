/*
 * Hands out a placeholder for the two toolbar extension icons and fetches the real one at first
 * use. DeferredIconStyle::standardIcon wraps the request in an engine, whose painting and queries
 * go through Icon(), which asks the base style once and keeps the answer. Other icons go straight
 * to the base style.
 */
#include "platform/framework/deferred_style_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>

namespace {

// Stands for the style's icon and asks the style for it at first use.
class DeferredIconEngine final : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(style), which_(which), widget_(widget) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The size comes in device pixels, while QIcon::pixmap takes logical ones: 32x32 at scale 2
    // asks for 16x16 at ratio 2.
    return Icon().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QString iconName() override { return Icon().name(); }
  bool isNull() override { return Icon().isNull(); }
  // A clone made before the first use does its own reading later.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (!read_) {
      // Set even when the style is gone, so the icon then stays null.
      read_ = true;
      if (style_) icon_ = style_->standardIcon(which_, nullptr, widget_);
    }
    return icon_;
  }

  // Guarded, since an icon may outlive the style and the widget it was asked for.
  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<const QWidget> widget_;
  bool read_ = false;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
  const bool extension =
      standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton;
  // An option lives only as long as this call, so only a call without one waits.
  if (!extension || option != nullptr) return QProxyStyle::standardIcon(standardIcon, option, widget);
  return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, widget));
}

void InstallDeferredIconStyle() { QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name())); }
