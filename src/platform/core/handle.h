#pragma once
#include <memory>

namespace kw {

// Something whose lifetime a weak handle can observe: scene objects and components.
class lifeTracked {
public:
    lifeTracked() = default;
    lifeTracked(const lifeTracked&) = delete;
    lifeTracked& operator=(const lifeTracked&) = delete;
    virtual ~lifeTracked() = default;

    std::weak_ptr<const char> lifeToken() const { return life_; }

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
};

// A weak handle: reads as none once its target has been destroyed, so a reference that can
// outlive a piece ("a destroyed piece counts as none") never dangles.
template <class T>
class ref {
public:
    ref() = default;
    ref(std::nullptr_t) {}
    ref(T* target) : target_(target) {
        if (target) token_ = target->lifeToken();
    }

    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const char> token_;
};

}  // namespace kw
