/*
 * Implements the recording device: a QPaintDevice whose paint engine draws no pixels. Instead it
 * appends each text item, line and rectangle to the device's public vectors, and ignores pixmaps,
 * polygons and paths. metric reports the size and resolution passed to the constructor, so a
 * QPainter and QFontMetrics on the device measure as they would on a page at that resolution.
 */
#include "RecordingDevice.h"

#include <QPainter>
#include <QTextItem>
#include <gtest/gtest.h>

class RecordingDevice::Engine : public QPaintEngine {
public:
    // The engine claims every feature, so QPainter gives it primitives to record.
    explicit Engine(RecordingDevice& device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        QPainter* painter = this->painter();
        // The clip's bounding rectangle is in device coordinates. A QRect() with no clip is null,
        // which the tests check with isNull.
        const QRect clip = painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : QRect();
        // p is the start of the baseline. The font size is recorded in pixels, as set on the font.
        device_.texts.push_back(
            {item.text(), p.toPoint(), item.font().pixelSize(), item.font().bold(), item.font().family(), clip});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            device_.lines.push_back({lines[i].toLine(), painter()->pen().width()});
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            device_.lines.push_back({lines[i], painter()->pen().width()});
    }
    void drawRects(const QRectF* rects, int count) override {
        // toAlignedRect rounds outward to whole pixels. The brush colour is recorded as the fill
        // colour.
        for (int i = 0; i < count; ++i)
            device_.rects.push_back({rects[i].toAlignedRect(), painter()->brush().color()});
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i)
            device_.rects.push_back({rects[i], painter()->brush().color()});
    }

private:
    RecordingDevice& device_;
};

RecordingDevice::RecordingDevice(int width, int height, int dotsPerInch)
    : width_(width), height_(height), dpi_(dotsPerInch), engine_(std::make_unique<Engine>(*this)) {}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const { return engine_.get(); }

const DrawnText& RecordingDevice::Only_Text() const {
    // A static empty text gives a reference to return when nothing was drawn.
    static const DrawnText none{};
    // EXPECT_EQ does not stop the test, so when there are several texts the last one is returned
    // and checked.
    EXPECT_EQ(texts.size(), 1u);
    return texts.empty() ? none : texts.back();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        // Millimetres come from pixels * 25.4 / dpi in integer arithmetic: 2000 pixels at 300 dpi
        // give 169.
        return width_ * 254 / (10 * dpi_);
    case PdmHeightMM:
        return height_ * 254 / (10 * dpi_);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The scaled ratio for a device pixel ratio of 1.
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
