// The pixels of a window's client area and the part of them waiting to be
// painted. Painting draws only here; the widget copies it to the screen.
//
// While the window is off the screen, nobody sees the pixels between one
// look and the next, so a sideways scroll to the left moves none: it adds a
// blank strip to a tape that runs on from the image, and what is drawn into
// a strip is kept as drawings. The image is made from the last strips when
// it is wanted, pixel for pixel what moving the pixels would have left.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <deque>
#include <optional>
#include <vector>

#include "platform/gdi/mono_drawing.h"

class Surface {
 public:
  Surface(QSize size, QColor window);

  // For writing: what the caller may change is not known to be plain any more.
  QImage& Image();
  // For reading only.
  const QImage& Pixels();
  QSize Size() const { return image_.size(); }
  QRect Bounds() const { return image_.rect(); }

  // A change of size keeps the pixels still inside, from the top left; what
  // it uncovers waits to be erased and painted.
  void Resize(QSize size);
  void Invalidate(const QRect& rect, bool erase);
  // Moves the pixels and the pending region together; the strip uncovered
  // waits to be erased and painted.
  void Scroll(int dx, int dy);
  // The same, for a window off the screen.
  void ScrollUnseen(int dx, int dy);

  bool HasUpdate() const { return !update_.isEmpty(); }
  const QRegion& UpdateRegion() const { return update_; }

  struct Paint {
    QRect rcPaint;   // bounding box of the region painted
    QRegion region;  // what the painting is clipped to
  };
  // Erases the marked part with the window colour and hands the pending
  // region to a paint, leaving nothing pending.
  Paint BeginPaint();

  void Draw(MonoDrawing drawing);

  // Nobody will look at the pixels again, not even to save them: from now
  // on a scroll moves none, an erase or a drawing does nothing, and of what
  // waits to be painted only that something does is kept. A paint is then
  // handed the whole area.
  void LookAway();
  bool Watched() const { return watched_; }

 private:
  struct Strip {
    int left;  // on the tape, whose 0 is the image's left edge
    int width;
    struct Drawn {
      MonoDrawing drawing;
      int scrolled;  // how far the tape had run when it was drawn
    };
    std::vector<Drawn> drawn;  // over the window colour, in order
  };

  void ShiftPixels(int dx, int dy);
  void Erase(const QRect& rect);
  // Rows [top, bottom) are no longer known to be of one colour.
  void ForgetRows(int top, int bottom);
  void MovePending(int dx, int dy);
  // Makes the image what the tape shows and empties the tape.
  void Flatten();
  Strip* StripHolding(const QRect& area);
  QRect OnScreen(const Strip& strip) const;

  QImage image_;
  // Strips run on from the image's right edge; scrolled_ is how far the
  // view has moved along since the image was the view.
  std::deque<Strip> tape_;
  int scrolled_ = 0;
  QRegion update_;
  QRegion erase_;  // always within update_
  QRegion whole_;  // the image's rectangle, kept: a paint of it costs no allocation
  // For each row of the image, its one colour where it is known to have one.
  std::vector<std::optional<QRgb>> plainRows_;
  QColor window_;
  bool watched_ = true;
};
