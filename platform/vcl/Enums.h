/*
 * Declares the choices and sets that controls, dialogs and tables share, and registers them with
 * Qt's meta-object system. Types used as sets give each member its own bit and get a QFlags type;
 * the others are plain single choices.
 */
#pragma once
// The class library's enumerations and sets, known to the meta-object system by name so
// that form files carry their names ("bsDialog", "[biSystemMenu]").

#include <QObject>

#include <cstdint>

namespace vcl {
Q_NAMESPACE

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// Members combine by bit: fsBold with fsUnderline is 1 + 4 = 5.
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
Q_ENUM_NS(TBorderStyle)

enum TBorderIcon : std::uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
Q_FLAG_NS(TBorderIcons)

enum TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter
};
Q_ENUM_NS(TPosition)

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TBevelShape : std::uint8_t {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine
};
Q_ENUM_NS(TBevelShape)

enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };
Q_ENUM_NS(TBevelStyle)

enum TCursor : std::int16_t {
    // The negative values need the signed underlying type.
    crHourGlass = -11,
    crIBeam = -4,
    crCross = -3,
    crArrow = -2,
    crNone = -1,
    crDefault = 0
};
Q_ENUM_NS(TCursor)

// Modal results, as ShowModal and MessageDlg return them.
enum TModalResult : std::uint8_t {
    // Values follow position, so a member inserted in the middle renumbers those after it.
    mrNone,
    mrOk,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
    mrAll
};
Q_ENUM_NS(TModalResult)

enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
Q_ENUM_NS(TMsgDlgType)

enum TMsgDlgBtn : std::uint16_t {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbHelp = 16,
    mbAbort = 32,
    mbRetry = 64,
    mbIgnore = 128,
    // A button of its own, captioned "&All", not the set of all buttons. Its value does not fit in
    // 8 bits, hence the 16-bit type.
    mbAll = 256
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_FLAG_NS(TMsgDlgButtons)

enum TTableType : std::uint8_t { ttDefault, ttParadox, ttDBase, ttASCII };
// TTable accepts ttDBase and ttASCII as a property value, but creating or opening such a table
// throws.
Q_ENUM_NS(TTableType)

enum TFieldType : std::uint8_t {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftDate
};
Q_ENUM_NS(TFieldType)

} // namespace vcl

// With these operators, mbYes | mbNo yields a TMsgDlgButtons; without them it would be a plain
// int.
Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TFontStyles)
Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TBorderIcons)
Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TMsgDlgButtons)
