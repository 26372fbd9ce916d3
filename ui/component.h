#pragma once
// What every part of a form has in common: its kind and a free integer Tag,
// so that code can walk a form's components and find them again.
namespace pg::ui {

enum class Kind {
    Label,
    GroupBox,
    Image,
    RadioButton,
    CheckBox,
    Button,
    Edit,
    Bevel,
    RadioGroup,
    ComboBox,
    ListView,
    StatusBar,
    CoolBar,
    ToolBar,
    ScrollBox,
    Custom, // a control of another folder (own window class or subclassed one)
    Action,
    Menu,
    Timer,
    ImageList,
};

class Component {
  public:
    explicit Component(Kind kind) : kind_(kind) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Kind GetKind() const { return kind_; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

  private:
    Kind kind_;
    int tag_ = 0;
};

} // namespace pg::ui
