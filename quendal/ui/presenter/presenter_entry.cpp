// The presenter module: the Qt presenter behind two C entry points, loaded by the screen run only,
// so that a batch run never maps the toolkit. The window model it mirrors is the program's own:
// the program exports it (window_layer.dynlist) and this module keeps no copy of it.
#include "platform/pm/qt/display_check.h"
#include "platform/pm/qt/qt_presenter.h"
#include "quendal/ui/app/presenter_module.h"

extern "C" __attribute__((visibility("default"))) int quendal_start_presenter(int* argc, char** argv)
{
    switch (pm::CheckDisplay()) {
    case pm::DisplayState::NoneNamed: return static_cast<int>(PresenterStart::NoDisplay);
    case pm::DisplayState::Unreachable: return static_cast<int>(PresenterStart::DisplayUnreachable);
    case pm::DisplayState::Usable: break;
    }
    return static_cast<int>(pm::StartQtPresenter(*argc, argv) ? PresenterStart::Started : PresenterStart::Failed);
}

extern "C" __attribute__((visibility("default"))) void quendal_stop_presenter() { pm::StopQtPresenter(); }
