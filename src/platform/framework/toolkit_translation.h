// The toolkit's own texts (the Open dialog's "Look in", its buttons) in
// Simplified Chinese. Private to the platform.
#pragma once

class QTranslator;

// Installs Qt's qtbase_zh_CN translation into the application, named for
// every Simplified Chinese locale: Qt has no file for zh_SG or zh_Hans. The
// translation, owned by the application (deleting it takes it out), or
// null when qt6-translations-l10n is not installed.
QTranslator* AfxInstallToolkitTranslation();
