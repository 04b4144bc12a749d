#pragma once
// A shared library opened when it is first needed (dlopen) rather than linked:
// for libraries only some actions use (writing a workbook, importing an old
// installation), whose own dependencies would otherwise be loaded at every
// start. Unix only; elsewhere the libraries are linked.
#include <dlfcn.h>

#include <QString>
#include <initializer_list>

namespace core {

class RuntimeLibrary {
public:
    // Opens the first of `names` that opens (the name the build found, then a
    // fallback). The library stays open for the rest of the run.
    explicit RuntimeLibrary(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if ((handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL))) {
                name_ = QString::fromLocal8Bit(name);
                problem_.clear();
                return;
            }
            const QString why = QString::fromLocal8Bit(dlerror());
            if (problem_.isEmpty()) problem_ = why;  // the first name's reason: the one the build found
        }
        if (problem_.isEmpty()) problem_ = QStringLiteral("no library named");
    }

    // Points `function` at the library's `symbol`, or at nothing with the
    // problem kept when the library lacks it.
    template <class Function>
    void get(Function& function, const char* symbol) {
        function = handle_ ? reinterpret_cast<Function>(dlsym(handle_, symbol)) : nullptr;
        if (!function && problem_.isEmpty())
            problem_ = QStringLiteral("%1 lacks %2").arg(name_, QString::fromLatin1(symbol));
    }

    // Why the library or one of its functions cannot be used; empty when all can.
    const QString& problem() const { return problem_; }

private:
    void* handle_ = nullptr;
    QString name_;
    QString problem_;
};

}  // namespace core
