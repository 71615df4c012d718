#pragma once

namespace paginox {

// Where no window system can be reached (no display, no usable platform plugin), Qt gives up
// with a fatal message, and an abort, while the application object is being made. While an
// object of this class lives, Qt's messages are held back; such a failure then prints one line
// saying so and ends the program with status 1. When the object goes, the messages it held are
// passed on as they would have been.
class WindowSystemFailureExit {
public:
    WindowSystemFailureExit();
    ~WindowSystemFailureExit();
    WindowSystemFailureExit(const WindowSystemFailureExit&) = delete;
    WindowSystemFailureExit& operator=(const WindowSystemFailureExit&) = delete;
};

} // namespace paginox
