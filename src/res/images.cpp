// Bitmap 2 (the toolbar's five button images) and icon 2 (the program icon
// in the sizes a Linux desktop asks for). The bytes are those of
// res/toolbar.bmp and res/icons/, embedded at build time.
#include "res/resources.h"
#include "res/tables.h"

namespace {

const unsigned char kToolbarBmp[] = {
#include "toolbar.bmp.inc"
};

const unsigned char kIcon16[] = {
#include "speak-16.png.inc"
};
const unsigned char kIcon24[] = {
#include "speak-24.png.inc"
};
const unsigned char kIcon32[] = {
#include "speak-32.png.inc"
};
const unsigned char kIcon48[] = {
#include "speak-48.png.inc"
};
const unsigned char kIcon64[] = {
#include "speak-64.png.inc"
};
const unsigned char kIcon128[] = {
#include "speak-128.png.inc"
};
const unsigned char kIcon256[] = {
#include "speak-256.png.inc"
};

const AfxBytes kIconSizes[] = {kIcon16, kIcon24, kIcon32, kIcon48, kIcon64, kIcon128, kIcon256};

const AfxBitmap kBitmaps[] = {
    {IDR_MAINFRAME, kToolbarBmp},
};

const AfxIcon kIcons[] = {
    {IDR_MAINFRAME, kIconSizes},
};

}  // namespace

const std::span<const AfxBitmap> speakBitmaps = kBitmaps;
const std::span<const AfxIcon> speakIcons = kIcons;
