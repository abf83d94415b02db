// A file descriptor that closes itself, so that a failed assertion leaks nothing.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace testing_support {

class descriptor {
public:
    descriptor(const char* path, int flags) : number_{::open(path, flags | O_CLOEXEC)} {}
    ~descriptor()
    {
        if (number_ >= 0)
            ::close(number_);
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;

    [[nodiscard]] int number() const { return number_; }

private:
    int number_;
};

}  // namespace testing_support
