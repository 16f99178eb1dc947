// The presenter module: the Qt presenter behind two C entry points, loaded by the screen run only,
// so that a batch run never maps the toolkit. The window model it mirrors is the program's own:
// the program exports it (window_layer.dynlist) and this module keeps no copy of it.
#include "platform/pm/qt/qt_presenter.h"
#include "quendal/ui/app/presenter_module.h"

extern "C" __attribute__((visibility("default"))) bool quendal_start_presenter(int* argc, char** argv)
{
    return pm::StartQtPresenter(*argc, argv);
}

extern "C" __attribute__((visibility("default"))) void quendal_stop_presenter() { pm::StopQtPresenter(); }
