#include "platform/framework/toolkit_translation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "support/app_fixture.h"

namespace {

// Qt's Open dialog in Chinese, as on a Chinese desktop; English again once
// the translation is taken out.
TEST(ToolkitTranslation, GivesQtsOwnDialogTextsInChinese) {
  EnsureToolkit();
  QTranslator* translation = AfxInstallToolkitTranslation();
  ASSERT_NE(translation, nullptr) << "qtbase_zh_CN.qm missing: qt6-translations-l10n (scripts/packages.txt, build)";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "查找范围：");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").toStdString(), "文件名称(&N)：");
  delete translation;
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "Look in:");
}

}  // namespace
