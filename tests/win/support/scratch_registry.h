#pragma once
// A test's settings go to a scratch key of its own, never the user's: while
// the object lives, HKEY_CURRENT_USER is redirected to
// HKCU\Software\<area>\<process id>-<test name>, which goes when it does.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace pg::test {

class ScratchRegistry {
  public:
    explicit ScratchRegistry(const std::string& area) : parent_("Software\\" + area) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = parent_ + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
                (test ? test->name() : "");
        result_ = RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key_, nullptr);
        if (result_ == ERROR_SUCCESS)
            result_ = RegOverridePredefKey(HKEY_CURRENT_USER, key_);
    }
    ~ScratchRegistry() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (key_)
            RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, path_.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, parent_.c_str()); // when empty
    }
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    // ERROR_SUCCESS when the key was made and HKEY_CURRENT_USER leads to it.
    LONG Result() const { return result_; }
    // The scratch key itself (what HKEY_CURRENT_USER stands for meanwhile).
    HKEY Key() const { return key_; }
    // Its path below the real HKEY_CURRENT_USER.
    const std::string& Path() const { return path_; }

  private:
    std::string parent_, path_;
    HKEY key_ = nullptr;
    LONG result_ = ERROR_SUCCESS;
};

} // namespace pg::test
