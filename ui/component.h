#pragma once
// What every part of a form has in common: its kind and a free integer Tag,
// so that code can walk a form's components and find them again. The kind is
// the one way to tell what a component is (As<T> below).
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

// Every kind up to Custom is a control: a window of ours.
constexpr bool IsControlKind(Kind k) {
    return k <= Kind::Custom;
}
static_assert(!IsControlKind(Kind::Action) && !IsControlKind(Kind::Menu) &&
                  !IsControlKind(Kind::Timer) && !IsControlKind(Kind::ImageList),
              "the kinds that are no windows follow Custom");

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

// The component as a T, or null when its kind is not one of T's (the class
// says which with a static OfKind(Kind)).
template <typename T> T* As(Component* c) {
    return c && T::OfKind(c->GetKind()) ? static_cast<T*>(c) : nullptr;
}

} // namespace pg::ui
