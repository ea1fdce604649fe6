#pragma once
// Colours, fonts, canvases, bitmaps and pictures.

#include "platform/vcl/Classes.h"
#include "platform/vcl/Enums.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QImage;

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

// A font by name, size in points (or height in pixels, negative as the form files give it),
// style and colour.
class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vcl::TFontStyles Style READ Style WRITE SetStyle)

public:
    TFont();
    const ShortString& Name() const { return name_; }
    void SetName(const ShortString& name);
    int Size() const { return size_; }
    void SetSize(int points);
    int Height() const; // -(points * 96 / 72)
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
    int size_ = 8;
    TColor color_ = clWindowText;
    TFontStyles style_;
};

class TGraphic;

// Drawing surface of a control being painted, or of a bitmap.
class TCanvas {
public:
    explicit TCanvas(QPainter* painter = nullptr);
    ~TCanvas();
    void Draw(int x, int y, const TGraphic& graphic);
    void FillRect(int left, int top, int right, int bottom, TColor color);
    void TextOut(int x, int y, const ShortString& text);
    // Reading a pixel works on a bitmap's canvas.
    TColor Pixel(int x, int y) const;

    // Internal: the painter the control library paints with.
    QPainter* Painter() const { return painter_; }
    void SetPainter(QPainter* painter) { painter_ = painter; }

private:
    QPainter* painter_;
    friend class TBitmap;
    QImage* image_ = nullptr; // set for a bitmap's canvas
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
};

// A device-independent bitmap. Loaded from a BMP (file or resource) it keeps that file's
// bytes, so saving an unchanged bitmap writes them back unchanged (a 16-colour BMP stays
// one). Drawing on its canvas turns it into a 24-bit bitmap.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    // Loads the bitmap resource of that name that was compiled into the program;
    // EResNotFound... raised as Exception "Resource %s not found".
    void LoadFromResourceName(const ShortString& resourceName);
    void LoadFromFile(const ShortString& fileName);
    void SaveToFile(const ShortString& fileName) const override;
    int Width() const override;
    int Height() const override;
    bool Empty() const override;
    TCanvas& Canvas();
    const QImage& Image() const override;

private:
    std::unique_ptr<QImage> image_;
    std::vector<unsigned char> fileBytes_; // what was loaded, while unchanged
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TCanvas> canvas_;
};

// Holds one graphic; a TImage shows it.
class TPicture {
public:
    TPicture();
    ~TPicture();
    TBitmap& Bitmap(); // creates an empty bitmap when the picture holds none
    TGraphic* Graphic() const { return bitmap_.get(); }
    int Width() const;
    int Height() const;
    void LoadFromFile(const ShortString& fileName);
    void SaveToFile(const ShortString& fileName) const;
    std::function<void()> OnChange;

private:
    std::unique_ptr<TBitmap> bitmap_;
};

} // namespace vcl
