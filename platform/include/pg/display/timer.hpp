#pragma once
#include <memory>

#include "pg/display/event.hpp"
#include "pg/display/runtime.hpp"

namespace pg {

// A timer fires every delay milliseconds (one millisecond at the least), count() times so far,
// until stopped or, when repeatCount > 0, repeatCount times.
inline constexpr std::int64_t kMinTimerPeriodUs = 1000;

class Timer : public Emitter {
public:
    Timer(double delayMs, int repeatCount = 0) : delay_(delayMs), repeat_(repeatCount) {}
    ~Timer() override;

    void start();          // no-op when running
    void stop();           // keeps the count
    void reset();          // stops and sets the count to 0
    bool running() const { return task_ != 0 && Runtime::get().pending(task_); }
    int count() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeat_; }
    void setRepeatCount(int n);

private:
    void schedule();
    void fire();
    double delay_;
    int repeat_;
    int count_ = 0;
    Runtime::TaskId task_ = 0;
};

}  // namespace pg
