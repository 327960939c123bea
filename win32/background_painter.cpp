// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/background_painter.h"

// GDI+'s headers need the COM declarations the lean Windows headers leave out, and min and
// max, which NOMINMAX keeps out of the global namespace.
#include <objidl.h>

#include <algorithm>
#include <vector>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "form/background.h"

namespace winface {
namespace {

// Alpha is fixed at 255, fully opaque, whatever the colour.
Gdiplus::Color colourOf(form::Colour colour) {
    return Gdiplus::Color(255, colour.red, colour.green, colour.blue);
}

// GDI+ takes REAL points, so each double is narrowed.
std::vector<Gdiplus::PointF> pointsOf(std::span<const form::Point> points) {
    std::vector<Gdiplus::PointF> out;
    out.reserve(points.size());
    for (const form::Point& point : points)
        out.emplace_back(static_cast<Gdiplus::REAL>(point.x), static_cast<Gdiplus::REAL>(point.y));
    return out;
}

class GdiplusPainter final : public form::BackgroundPainter {
public:
    explicit GdiplusPainter(Gdiplus::Graphics& graphics) : graphics_(graphics) {}

    void fillRect(layout::Rect rect, form::Colour colour) override {
        const Gdiplus::SolidBrush brush(colourOf(colour));
        graphics_.FillRectangle(&brush, rect.left, rect.top, rect.width, rect.height);
    }
    void fillCircle(form::Point centre, double radius, form::Colour colour) override {
        const Gdiplus::SolidBrush brush(colourOf(colour));
        // This is the circle's bounding square: centre (50, 40) with radius 10 gives left 40, top
        // 30, and width and height 20.
        graphics_.FillEllipse(&brush, static_cast<Gdiplus::REAL>(centre.x - radius),
                              static_cast<Gdiplus::REAL>(centre.y - radius),
                              static_cast<Gdiplus::REAL>(2 * radius),
                              static_cast<Gdiplus::REAL>(2 * radius));
    }
    void fillPolygon(std::span<const form::Point> corners, form::Colour colour) override {
        const Gdiplus::SolidBrush brush(colourOf(colour));
        const std::vector<Gdiplus::PointF> points = pointsOf(corners);
        graphics_.FillPolygon(&brush, points.data(), static_cast<INT>(points.size()));
    }
    void strokeLine(std::span<const form::Point> points, double width,
                    form::Colour colour) override {
        Gdiplus::Pen pen(colourOf(colour), static_cast<Gdiplus::REAL>(width));
        // Round caps and joins make thick strokes end and bend without square corners.
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        const std::vector<Gdiplus::PointF> line = pointsOf(points);
        graphics_.DrawLines(&pen, line.data(), static_cast<INT>(line.size()));
    }

private:
    Gdiplus::Graphics& graphics_;
};

// GDI+ for as long as this lives.
class GdiplusSession {
public:
    GdiplusSession() {
        const Gdiplus::GdiplusStartupInput input;
        // Shutdown is due only after a successful startup. started_ records that, and the token is
        // used for nothing else.
        started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession() {
        if (started_) Gdiplus::GdiplusShutdown(token_);
    }
    // Not copyable, since two copies would shut down the same token twice.
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool started() const { return started_; }

private:
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

// The field is filled with plain GDI, so the bitmap holds the field colour even when GDI+ does not
// start.
void paintField(HDC dc, SIZE size) {
    const form::Colour field = form::kField;
    HBRUSH const brush = CreateSolidBrush(RGB(field.red, field.green, field.blue));
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
}

}  // namespace

UniqueBitmap paintedBackground(SIZE deviceSize, UINT dpi) {
    // The screen DC is needed only to make a bitmap and a DC of its format, so it is released at
    // once.
    HDC const screen = GetDC(nullptr);
    UniqueBitmap background(CreateCompatibleBitmap(screen, deviceSize.cx, deviceSize.cy));
    const UniqueMemoryDc dc(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    // A failure of either gives no bitmap at all.
    if (background == nullptr || dc == nullptr) return nullptr;
    // The bitmap stays selected into the DC for all the painting below. Locals are destroyed in
    // reverse order, so GDI+ is shut down before the bitmap is deselected.
    const Selection selected(dc.get(), background.get());
    paintField(dc.get(), deviceSize);
    const GdiplusSession session;
    if (!session.started()) return background;
    {
        Gdiplus::Graphics graphics(dc.get());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        // The figures are in 96-dpi units, so at 144 dpi they are scaled by 1.5.
        const auto scale = static_cast<Gdiplus::REAL>(dpi / 96.0);
        graphics.ScaleTransform(scale, scale);
        GdiplusPainter painter(graphics);
        form::paintBackground(painter);
    }
    return background;
}

}  // namespace winface
