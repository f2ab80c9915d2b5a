/*
 * Compares the icons of a DeferredIconStyle over Fusion with those of a plain Fusion style, for
 * the two toolbar extension arrows. Each pair is compared first as icons, by null state, sizes and
 * rendered pixels, and then as drawn on a tool button.
 */
#include "platform/framework/deferred_style_icons.h"

#include <gtest/gtest.h>

#include <QStyleFactory>
#include <QToolButton>
#include <memory>

#include "support/app_fixture.h"

namespace {

// A deferred icon draws what the style's own icon draws, at every size and
// scale it is asked for, and on a button.
TEST(DeferredIconStyle, ExtensionIconsDrawAsTheStylesOwn) {
  EnsureToolkit();
  DeferredIconStyle deferred(QStringLiteral("Fusion"));
  const std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(own, nullptr);
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QIcon later = deferred.standardIcon(which);
    const QIcon now = own->standardIcon(which);
    // Two null icons would pass every comparison below and prove nothing.
    ASSERT_FALSE(now.isNull());
    EXPECT_EQ(later.isNull(), now.isNull()) << which;
    EXPECT_EQ(later.availableSizes(), now.availableSizes()) << which;
    for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(24, 24)}) {
      for (const qreal scale : {1.0, 2.0}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
          // Compared as images, since QPixmap has no equality of its own.
          EXPECT_EQ(later.pixmap(size, scale, mode).toImage(), now.pixmap(size, scale, mode).toImage())
              << which << " at " << size.width() << " x " << scale << " mode " << mode;
        }
      }
    }
    QToolButton laterButton;
    QToolButton nowButton;
    laterButton.setIcon(later);
    nowButton.setIcon(now);
    for (QToolButton* button : {&laterButton, &nowButton}) {
      // Both buttons share one style, so only the icon can make them differ. setStyle takes no
      // ownership; own outlives the buttons.
      button->setStyle(own.get());
      button->setAutoRaise(true);
      button->resize(24, 24);
    }
    EXPECT_EQ(laterButton.grab().toImage(), nowButton.grab().toImage()) << which;
  }
}

}  // namespace
