#pragma once
// A window timer of a form (SetTimer on the form's window); OnTimer runs on each tick.
#include "ui/component.h"

#include <functional>

namespace pg::ui {

class Form;

class Timer : public Component {
  public:
    Timer(Form& form, int id) : Component(Kind::Timer), form_(form), id_(id) {}
    ~Timer() override;
    static bool OfKind(Kind k) { return k == Kind::Timer; }
    int Id() const { return id_; }
    bool Enabled() const { return enabled_; }
    unsigned Interval() const { return interval_; }
    void SetEnabled(bool on);
    void SetInterval(unsigned ms);
    std::function<void()> OnTimer;

  private:
    void Apply();
    Form& form_;
    int id_;
    unsigned interval_ = 1000;
    bool enabled_ = false;
};

} // namespace pg::ui
