/*
 * Holds fonts, bitmaps and pictures, and draws either on a bitmap or on a painter supplied from
 * outside. The canvas's drawing calls end in DrawWith, which for a bitmap opens a painter, runs
 * the drawing, closes the painter and then reports the change. A bitmap keeps its decoded image
 * and, until a painter is opened on it, the file bytes it came from, so that an untouched picture
 * is saved exactly as it was loaded. Changes travel upward through OnChange: a picture hooks its
 * bitmap's and passes it on as its own. A font reports only when a value really differs.
 */
#include "platform/vcl/Graphics.h"

#include "platform/vcl/BitmapResources.h"
#include "platform/vcl/BmpFile.h"
#include "platform/vcl/DosFile.h"
#include "platform/win/AsciiCase.h"
#include "platform/win/DosPath.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vcl {

namespace {

// Fixed, so a font's Size and Height convert the same way whatever the screen's resolution.
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// -(a * b / c), the quotient rounded half away from zero as MulDiv rounds it; c > 0.
int NegatedMulDiv(int a, int b, int c) {
    // The product is formed in 64 bits because it can exceed an int. Two billion points would give
    // a height near -2.67 billion, which ClampToInt then holds at the lowest int.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return ClampToInt(-((product >= 0 ? product + half : product - half) / c));
}

bool IsBitmapExtension(std::string_view extension) {
    return win::EqualsIgnoringCase(extension, ".BMP") || win::EqualsIgnoringCase(extension, ".DIB");
}

} // namespace

// ---- TFont

TFont::TFont() = default;

void TFont::SetName(const ShortString& name) {
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

int TFont::Size() const {
    return NegatedMulDiv(height_, kPointsPerInch, kPixelsPerInch);
}

void TFont::SetSize(int points) {
    // 10 points give 10 * 96 = 960, plus 36 is 996, over 72 is 13, so Height becomes -13. Size()
    // turns -13 * 72 = -936 into -984 / 96 = -10, negated to 10 again.
    SetHeight(NegatedMulDiv(points, kPixelsPerInch, kPointsPerInch));
}

void TFont::SetHeight(int height) {
    if (height == height_)
        return;
    height_ = height;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::Assign(const TFont& other) {
    // Compared as a whole and reported once, so a listener never sees a half-copied font.
    if (name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
        style_ == other.style_)
        return;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    Changed();
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

// ---- TCanvas

TCanvas::TCanvas(QPainter* painter) : painter_(painter) {}

TCanvas::~TCanvas() = default;

// For a bitmap the painter stays open after the return and is reused until EndDrawing; for an
// empty bitmap the result is null.
QPainter* TCanvas::Painter() {
    return bitmap_ != nullptr ? bitmap_->BeginDrawing() : painter_;
}

void TCanvas::DrawWith(const std::function<void(QPainter&)>& draw) {
    if (bitmap_ == nullptr) {
        if (painter_ == nullptr)
            throw EInvalidOperation("Canvas does not allow drawing");
        draw(*painter_);
        return;
    }
    // A painter left by Painter() ends first, so that a source taken from this bitmap
    // before the call is not painted over while it is read.
    bitmap_->EndDrawing();
    QPainter* painter = bitmap_->BeginDrawing();
    // An empty bitmap has nothing to paint on: the call does nothing and reports no change.
    if (painter == nullptr)
        return;
    draw(*painter);
    // The painter closes before Changed, so a listener can read or replace the image with no
    // painter active on it.
    bitmap_->EndDrawing();
    bitmap_->Changed();
}

const QImage* TCanvas::Surface() const {
    if (bitmap_ != nullptr)
        return &bitmap_->Image();
    // A foreign painter's pixels can be read only when it paints on a QImage; the device type
    // check is what makes the cast valid. For a widget or printer the result is null.
    if (painter_ != nullptr && painter_->device() != nullptr &&
        painter_->device()->devType() == QInternal::Image)
        return static_cast<const QImage*>(painter_->device());
    return nullptr;
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    // Skipped before DrawWith, so an empty graphic raises nothing even on a canvas that has no
    // painter.
    if (graphic.Empty())
        return;
    // A shared copy: drawing a bitmap on its own canvas then reads the picture as it was.
    const QImage source = graphic.Image();
    DrawWith([&](QPainter& painter) { painter.drawImage(QPoint(x, y), source); });
}

void TCanvas::FillRect(int left, int top, int right, int bottom, TColor color) {
    if (right <= left || bottom <= top)
        return;
    DrawWith([&](QPainter& painter) {
        // Right and bottom are exclusive, but QRect includes both corner points: FillRect(0, 0,
        // 10, 5) fills columns 0 to 9 and rows 0 to 4.
        painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(color));
    });
}

void TCanvas::TextOut(int x, int y, const ShortString& text) {
    DrawWith([&](QPainter& painter) {
        // The painter may belong to the caller, whose font and pen must come back unchanged.
        painter.save();
        const QFont font = ToQFont(font_);
        painter.setFont(font);
        painter.setPen(ToQColor(font_.Color()));
        // Qt places text by its baseline, Windows by the top of the character cell.
        const int baseline = ClampToInt(static_cast<std::int64_t>(y) +
                                        QFontMetrics(font, painter.device()).ascent());
        painter.drawText(QPoint(x, baseline), QString::fromStdString(text.str()));
        painter.restore();
    });
}

TColor TCanvas::Pixel(int x, int y) const {
    const QImage* surface = Surface();
    if (surface == nullptr)
        throw EInvalidOperation("Canvas does not allow drawing");
    // Also the result for each point of an empty bitmap, which has no valid coordinates.
    if (!surface->valid(x, y))
        return clInvalidPixel;
    return FromQColor(QColor(surface->pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    DrawWith([&](QPainter& painter) { painter.fillRect(x, y, 1, 1, ToQColor(color)); });
}

// ---- TGraphic

void TGraphic::Changed() const {
    if (OnChange)
        OnChange();
}

// ---- TBitmap

TBitmap::TBitmap() : image_(std::make_unique<QImage>()) {}

TBitmap::TBitmap(int width, int height) : TBitmap() {
    if (width < 0 || height < 0)
        throw EInvalidOperation(
            Format("Invalid bitmap size %d x %d", {IntToStr(width), IntToStr(height)}));
    // A zero side leaves the bitmap empty rather than raising.
    if (width == 0 || height == 0)
        return;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw EOutOfResources("Out of system resources");
    // A new QImage's pixels are uninitialized.
    image.fill(Qt::white);
    *image_ = std::move(image);
}

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromResourceName(const ShortString& resourceName) {
    std::optional<std::vector<unsigned char>> bytes = FindBitmapResource(resourceName);
    if (!bytes)
        throw Exception(Format("Bitmap resource %s not found", {resourceName}));
    LoadFromBytes(std::move(*bytes));
}

void TBitmap::LoadFromFile(const ShortString& fileName) {
    LoadFromBytes(dosfile::Read(fileName));
}

void TBitmap::LoadFromBytes(std::vector<unsigned char> bytes) {
    // Decoded before anything is touched, so invalid bytes leave the present picture as it was.
    std::optional<QImage> image = bmp::Decode(bytes);
    if (!image)
        throw Exception("Bitmap image is not valid");
    // An open painter refers to the image about to be replaced.
    EndDrawing();
    *image_ = std::move(*image);
    fileBytes_ = std::move(bytes);
    Changed();
}

void TBitmap::SaveToFile(const ShortString& fileName) const {
    if (Empty())
        throw EInvalidOperation(
            Format("Cannot save an empty bitmap as %s", {dosfile::FullName(fileName)}));
    // The original bytes are written back if no painter was opened since loading; otherwise the
    // image is encoded anew.
    dosfile::Write(fileName, fileBytes_.empty() ? bmp::Encode24(*image_) : fileBytes_);
}

int TBitmap::Width() const {
    return image_->width();
}

int TBitmap::Height() const {
    return image_->height();
}

bool TBitmap::Empty() const {
    return image_->isNull();
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>();
        canvas_->bitmap_ = this;
    }
    return *canvas_;
}

const QImage& TBitmap::Image() const {
    return *image_;
}

QPainter* TBitmap::BeginDrawing() {
    if (Empty())
        return nullptr;
    if (!painter_) {
        // Qt paints on 32-bit images only; the result is saved as a 24-bit BMP.
        if (image_->format() != QImage::Format_RGB32)
            *image_ = image_->convertToFormat(QImage::Format_RGB32);
        // Opening a painter is enough to drop the file's bytes, even if nothing is then drawn,
        // since later strokes cannot be tracked.
        fileBytes_.clear();
        painter_ = std::make_unique<QPainter>(image_.get());
    }
    return painter_.get();
}

void TBitmap::EndDrawing() {
    painter_.reset();
}

// ---- TPicture

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

TBitmap& TPicture::Bitmap() {
    if (!bitmap_)
        Adopt(std::make_unique<TBitmap>());
    return *bitmap_;
}

int TPicture::Width() const {
    return bitmap_ ? bitmap_->Width() : 0;
}

int TPicture::Height() const {
    return bitmap_ ? bitmap_->Height() : 0;
}

void TPicture::LoadFromFile(const ShortString& fileName) {
    const std::string extension = win::DosExtensionOf(fileName);
    if (!IsBitmapExtension(extension))
        throw Exception(Format("Unknown picture file extension (%s)", {extension}));
    // Loaded into a separate bitmap, so a failure keeps the old picture. OnChange is hooked only
    // in Adopt, after loading, so listeners hear of the load once, from the call below.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromFile(fileName);
    Adopt(std::move(bitmap));
    Changed();
}

void TPicture::SaveToFile(const ShortString& fileName) const {
    // Without a picture no file is written, whereas TBitmap::SaveToFile raises for an empty
    // bitmap.
    if (bitmap_ && !bitmap_->Empty())
        bitmap_->SaveToFile(fileName);
}

void TPicture::Adopt(std::unique_ptr<TBitmap> bitmap) {
    // Destroys the previous bitmap, so references obtained earlier from Bitmap() end here.
    bitmap_ = std::move(bitmap);
    bitmap_->OnChange = [this] { Changed(); };
}

void TPicture::Changed() const {
    if (OnChange)
        OnChange();
}

} // namespace vcl
