#pragma once
// Colours, fonts, canvases, bitmaps and pictures.

#include "platform/vcl/Classes.h"
#include "platform/vcl/Enums.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QColor;
class QFont;
class QImage;
class QPainter;

namespace vcl {

// 0x00BBGGRR, as the class library stores colours.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = clWhite;
constexpr TColor clWindowText = clBlack;
constexpr TColor clBtnFace = clSilver;
constexpr TColor clInvalidPixel = 0xFFFFFFFF; // GetPixel's CLR_INVALID

// A font by name, size in points (or height in pixels, negative as the form files give it),
// style and colour. The height is what is kept, as form files store it; Size follows from it
// at 96 pixels per inch.
class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vcl::TFontStyles Style READ Style WRITE SetStyle)

public:
    TFont();
    const ShortString& Name() const { return name_; }
    void SetName(const ShortString& name);
    int Size() const; // -(height * 72 / 96), rounded
    void SetSize(int points);
    int Height() const { return height_; } // -(points * 96 / 72), rounded
    void SetHeight(int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    void Assign(const TFont& other);

    // Called after any change, so a control can apply the font to its widget.
    std::function<void()> OnChange;

private:
    void Changed();
    ShortString name_ = "MS Sans Serif";
    int height_ = -11; // 8 points
    TColor color_ = clWindowText;
    TFontStyles style_;
};

class TBitmap;
class TGraphic;

// Drawing surface of a control being painted, or of a bitmap. Drawing needs a surface:
// without one it raises EInvalidOperation "Canvas does not allow drawing".
class TCanvas {
public:
    explicit TCanvas(QPainter* painter = nullptr);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The font TextOut writes with, in its colour, on a transparent background.
    TFont& Font() { return font_; }
    void Draw(int x, int y, const TGraphic& graphic);
    // Fills left <= x < right, top <= y < bottom, as a Windows rectangle.
    void FillRect(int left, int top, int right, int bottom, TColor color);
    // Text with its top-left corner at (x, y).
    void TextOut(int x, int y, const ShortString& text);
    // Reading works on a bitmap's canvas (or a control painted onto a bitmap); outside the
    // surface it gives clInvalidPixel, as GetPixel does.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Internal: the painter the control library paints with. For a bitmap's canvas it
    // paints on the bitmap until the canvas's next operation or the bitmap's next load,
    // save or destruction (null while the bitmap is empty).
    QPainter* Painter();
    void SetPainter(QPainter* painter) { painter_ = painter; }

private:
    friend class TBitmap;
    // Runs `draw` on the surface; nothing on an empty bitmap; EInvalidOperation without one.
    void DrawWith(const std::function<void(QPainter&)>& draw);
    const QImage* Surface() const;
    QPainter* painter_;
    TBitmap* bitmap_ = nullptr; // set for a bitmap's canvas
    TFont font_;
};

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    virtual void SaveToFile(const ShortString& fileName) const = 0; // DOS path
    // Internal: the picture as an image to draw.
    virtual const QImage& Image() const = 0;

    // Called after the graphic was loaded or drawn on.
    std::function<void()> OnChange;

protected:
    void Changed() const;
};

// A device-independent bitmap. Loaded from a BMP (file or resource) it keeps that file's
// bytes, so saving an unchanged bitmap writes them back unchanged (a 16-colour BMP stays
// one). Drawing on its canvas turns it into a 24-bit bitmap. A failed load keeps what the
// bitmap held. File names are DOS paths; failures raise Exception ("Cannot open file %s",
// "Bitmap image is not valid", "Unable to write to %s", with the file's full DOS name).
class TBitmap : public TGraphic {
public:
    TBitmap();
    // White, 24-bit; empty when a side is 0. EInvalidOperation for a negative side,
    // EOutOfResources when there is no memory for it.
    TBitmap(int width, int height);
    ~TBitmap() override;
    // Loads the bitmap resource of that name (any case) that vcl_add_bitmap_resources
    // compiled into the program; Exception "Bitmap resource %s not found" when there is none.
    void LoadFromResourceName(const ShortString& resourceName);
    void LoadFromFile(const ShortString& fileName);
    // EInvalidOperation for an empty bitmap, which has no BMP form.
    void SaveToFile(const ShortString& fileName) const override;
    int Width() const override;
    int Height() const override;
    bool Empty() const override;
    TCanvas& Canvas();
    const QImage& Image() const override;

private:
    friend class TCanvas;
    void LoadFromBytes(std::vector<unsigned char> bytes);
    QPainter* BeginDrawing(); // null while empty; the loaded file's bytes are dropped
    void EndDrawing();
    std::unique_ptr<QImage> image_;
    std::vector<unsigned char> fileBytes_; // what was loaded, while unchanged
    std::unique_ptr<QPainter> painter_;    // while drawn on
    std::unique_ptr<TCanvas> canvas_;
};

// Holds one graphic; a TImage shows it. OnChange follows every change of the graphic.
class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TBitmap& Bitmap(); // creates an empty bitmap when the picture holds none
    TGraphic* Graphic() const { return bitmap_.get(); }
    int Width() const;
    int Height() const;
    // Bitmap files (".BMP", ".DIB"); Exception "Unknown picture file extension (%s)" for
    // others. A failed load keeps the picture as it was.
    void LoadFromFile(const ShortString& fileName);
    void SaveToFile(const ShortString& fileName) const; // nothing while the picture is empty
    std::function<void()> OnChange;

private:
    void Adopt(std::unique_ptr<TBitmap> bitmap);
    void Changed() const;
    std::unique_ptr<TBitmap> bitmap_;
};

// Internal, for the controls: the Qt forms of a colour and a font. Windows font names map
// to a family of the same kind ("MS Sans Serif" to a sans-serif one).
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QFont ToQFont(const TFont& font);

} // namespace vcl
