/*
 * Gives the form file reader and writer something to work on, and records what they do to it.
 * Properties are reached by name through Qt's meta-object data, and "default:" class information
 * holds default values as form file text. The component notes whether it was loading when a setter
 * and Loaded ran, and the form collects the calls that bound events make to its methods.
 * RegisterSamples has to run before a text naming the sample component or binding its OnValue
 * event is read. The written texts that tests expect depend on the declared properties, their
 * order and their defaults.
 */
#pragma once
// Small classes that the form file tests read and write: a form with event handlers, and a
// component with a property of each kind form files hold.

#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"

#include <string>
#include <vector>

namespace formstest {

using TValueEvent = vcl::TEvent<vcl::TObject*, vcl::Word, const vcl::ShortString&>;

// A property without "default:" information counts as default at the plain value of its type, such
// as 0, False or an empty string. Adding, moving or renaming a property changes the text written
// for the samples.
class TSampleComponent : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(vcl::Word Copies READ Copies WRITE SetCopies)
    Q_CLASSINFO("default:Copies", "1")
    Q_PROPERTY(vcl::Longint Offset READ Offset WRITE SetOffset)
    Q_PROPERTY(bool Quiet READ Quiet WRITE SetQuiet)
    Q_PROPERTY(vcl::TBorderStyle Frame READ Frame WRITE SetFrame)
    Q_CLASSINFO("default:Frame", "bsSizeable")
    Q_PROPERTY(vcl::TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(vcl::TBorderIcons Icons READ Icons WRITE SetIcons)
    Q_CLASSINFO("default:Icons", "[biSystemMenu]")
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "clBtnFace")
    Q_PROPERTY(vcl::ShortString Title READ Title WRITE SetTitle)
    Q_PROPERTY(std::vector<vcl::ShortString> Lines READ Lines WRITE SetLines)
    Q_PROPERTY(vcl::ShortString About READ About WRITE SetAbout)
    Q_PROPERTY(vcl::Word Handle READ Handle)
    Q_PROPERTY(vcl::TNotifyEvent OnPing READ OnPing WRITE SetOnPing)
    Q_PROPERTY(formstest::TValueEvent OnValue READ OnValue WRITE SetOnValue)

public:
    static constexpr const char* kAbout = "Sample component 1.0";

    // Q_INVOKABLE makes the constructor reachable through the meta-object, so an instance can be
    // created from the class alone.
    Q_INVOKABLE explicit TSampleComponent(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
        // Brings the fields in line with the class information, for example Copies from 0 to 1 and
        // Frame from bsNone to bsSizeable. It has to be called in this body: while the base
        // constructor runs, the object is not yet a TSampleComponent and its meta-object is not
        // the one in effect.
        ApplyPublishedDefaults();
        about_ = kAbout;
    }

    vcl::Word Copies() const { return copies_; }
    void SetCopies(vcl::Word copies) {
        copies_ = copies;
        // Keeps the state at the latest call, so a later call outside a read sets it back to
        // false.
        loadingWhenSet = InState(vcl::csLoading);
    }
    vcl::Longint Offset() const { return offset_; }
    void SetOffset(vcl::Longint offset) { offset_ = offset; }
    bool Quiet() const { return quiet_; }
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    vcl::TBorderStyle Frame() const { return frame_; }
    void SetFrame(vcl::TBorderStyle frame) { frame_ = frame; }
    vcl::TBevelShape Shape() const { return shape_; }
    void SetShape(vcl::TBevelShape shape) { shape_ = shape; }
    vcl::TBorderIcons Icons() const { return icons_; }
    void SetIcons(vcl::TBorderIcons icons) { icons_ = icons; }
    vcl::TColor Color() const { return color_; }
    void SetColor(vcl::TColor color) { color_ = color; }
    const vcl::ShortString& Title() const { return title_; }
    void SetTitle(const vcl::ShortString& title) { title_ = title; }
    const std::vector<vcl::ShortString>& Lines() const { return lines_; }
    void SetLines(const std::vector<vcl::ShortString>& lines) { lines_ = lines; }
    // Whatever is written, the fixed text stays.
    const vcl::ShortString& About() const { return about_; }
    void SetAbout(const vcl::ShortString&) { about_ = kAbout; }
    vcl::Word Handle() const { return handle_; }
    // Handle has no WRITE accessor, so tests change it through this method, which is not part of
    // the published property.
    void SetHandleFromInside(vcl::Word handle) { handle_ = handle; }
    const vcl::TNotifyEvent& OnPing() const { return onPing_; }
    void SetOnPing(const vcl::TNotifyEvent& event) { onPing_ = event; }
    const TValueEvent& OnValue() const { return onValue_; }
    void SetOnValue(const TValueEvent& event) { onValue_ = event; }

    void Loaded() override {
        ++loadedCalls;
        // Notes whether the loading state is still set, which cannot be found out after the read
        // has returned.
        loadingInLoaded = InState(vcl::csLoading);
    }

    bool loadingWhenSet = false;
    int loadedCalls = 0;
    // Starts as true, so that a false afterwards proves Loaded ran, and ran outside the loading
    // state.
    bool loadingInLoaded = true;

private:
    // Some of these starting values differ from the published defaults on purpose of the check:
    // were the defaults not applied, a component that states no Frame would be written with Frame
    // = bsNone.
    vcl::Word copies_ = 0;
    vcl::Longint offset_ = 0;
    bool quiet_ = false;
    vcl::TBorderStyle frame_ = vcl::bsNone;
    vcl::TBevelShape shape_ = vcl::bsBox;
    vcl::TBorderIcons icons_;
    vcl::TColor color_ = vcl::clBlack;
    vcl::ShortString title_;
    std::vector<vcl::ShortString> lines_;
    vcl::ShortString about_;
    vcl::Word handle_ = 0;
    vcl::TNotifyEvent onPing_;
    TValueEvent onValue_;
};

// Handlers are looked up by name in the root form, so a method must be Q_INVOKABLE to be bound
// from a file, and its parameters must agree with those of the event.
class TSampleForm : public vcl::TForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSampleForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

    Q_INVOKABLE void SampleClick(vcl::TObject* Sender) { clicks.push_back(Sender); }
    Q_INVOKABLE void SampleValue(vcl::TObject* Sender, vcl::Word code,
                                 const vcl::ShortString& text) {
        // A code of 3 with the text "x" is recorded as "3 x".
        values.push_back(std::to_string(code) + " " + text.str());
        clicks.push_back(Sender);
    }
    // Exists to be refused: its name is found, but its empty parameter list does not fit an event
    // that passes a sender.
    Q_INVOKABLE void TakesNothing() {}
    Q_INVOKABLE void Failing(vcl::TObject*) { throw vcl::Exception("Handler failed"); }

    // Senders are noted as plain pointers and not owned; they are valid as long as the components
    // are.
    std::vector<vcl::TObject*> clicks;
    std::vector<std::string> values;
};

// Registers the sample classes and their event type; harmless when repeated.
inline void RegisterSamples() {
    vcl::RegisterClass<TSampleComponent>();
    // The arguments repeat those of TValueEvent and have to change together with it.
    vcl::RegisterEventType<vcl::TObject*, vcl::Word, const vcl::ShortString&>();
}

} // namespace formstest

// Lets a QVariant carry the event type. The macro specialises a Qt template, so it must stand
// outside the namespace and after the type is declared.
Q_DECLARE_METATYPE(formstest::TValueEvent)
