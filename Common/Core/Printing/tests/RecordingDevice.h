#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

// A paint device that keeps what is drawn on it instead of pixels: each text
// with its baseline start, font and clip, each line with its pen width, each
// filled rectangle with its colour. Coordinates are device pixels.
struct DrawnText {
    QString text;
    QPoint at;       // the left end of the baseline
    int pixelSize;   // of the font it was written in
    bool bold;
    QString family;
    QRect clip;      // null when not clipped
};

struct DrawnLine {
    QLine line;
    int penWidth;
};

struct FilledRect {
    QRect rect;
    QColor colour;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int width, int height, int dotsPerInch);
    ~RecordingDevice() override;

    QPaintEngine* paintEngine() const override;

    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;
    std::vector<FilledRect> rects;

    // The one text drawn; fails the test when there is not exactly one.
    const DrawnText& Only_Text() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    int width_;
    int height_;
    int dpi_;
    std::unique_ptr<Engine> engine_;
};
