#pragma once

namespace platform {

// The one installed instance of a seam, none at first: each seam's getter and setter share it.
template <class Seam>
Seam*& installedSeam()
{
    static Seam* installed = nullptr;
    return installed;
}

// A test's stand-in for a seam: it is in force while it lives and puts back the one it replaced
// when it goes, so a test cannot leave its fake behind for the next one.
template <class Seam>
class ScopedSeam : public Seam {
public:
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

protected:
    using Install = void (*)(Seam*);
    ScopedSeam(Seam* replaced, Install install) : m_replaced(replaced), m_install(install) { m_install(this); }
    ~ScopedSeam() override { m_install(m_replaced); }

private:
    Seam* m_replaced;
    Install m_install;
};

} // namespace platform
