#pragma once
// The last handler of both programs: an exception that escapes a window's
// handler (a store that refuses a write, an amount beyond the books' range, any
// other failure no window caught) would otherwise unwind out of the event loop
// and end the program, losing the session. It is logged with its detail, the
// user is told in a box, and the program goes on with its next event.
#include <QApplication>
#include <QEvent>
#include <exception>

namespace ui {

// The box shown when an action ended on a failure no window caught.
QString unexpectedFailureText(const std::exception& e);

class LastHandler {
public:
    // Runs `deliver` (one event's delivery); an exception escaping it is reported
    // and false is returned, as for an event nobody handled.
    template <class Deliver>
    bool deliver(QEvent::Type type, Deliver&& deliver) {
        try {
            return deliver();
        } catch (const std::exception& e) {
            report(e, type);
            return false;
        }
    }
    // Logs the detail and shows the box. A failure while the box is up (a paint
    // event failing again) is only logged: boxes must not pile up.
    void report(const std::exception& e, QEvent::Type type);

private:
    bool showing_ = false;
};

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    LastHandler lastHandler_;
};

}  // namespace ui
