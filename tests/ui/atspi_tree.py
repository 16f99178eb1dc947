#!/usr/bin/python3
# Prints what a screen reader finds of one running program through AT-SPI: every object of its
# accessibility tree, one a line, "depth<TAB>role<TAB>name<TAB>states", parents before children.
#     atspi_tree.py PID SECONDS
# Waits at most SECONDS for the program to appear on the accessibility bus with a window.
# Exit status 0 with the tree; 2 when the program did not appear; 3 when AT-SPI cannot be reached.
import sys
import time

try:
    import pyatspi
except Exception as error:  # the bindings or their typelib are missing
    print("atspi_tree: cannot load pyatspi: %s" % error, file=sys.stderr)
    sys.exit(3)


def clean(text):
    return " ".join((text or "").split())


def find_program(pid, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            for k in range(desktop.childCount):
                program = desktop.getChildAtIndex(k)
                if program is not None and program.get_process_id() == pid and program.childCount > 0:
                    return program
        except Exception:
            pass  # the registry is still starting
        time.sleep(0.2)
    return None


def walk(accessible, depth, out, seen):
    if accessible is None or len(seen) > 20000:
        return
    key = accessible.path if hasattr(accessible, "path") else id(accessible)
    if key in seen:
        return
    seen.add(key)
    try:
        states = accessible.getState().getStates()
        state_names = ",".join(sorted(pyatspi.stateToString(s) for s in states))
        out.append("%d\t%s\t%s\t%s" % (depth, accessible.getRoleName(), clean(accessible.name), state_names))
        for k in range(accessible.childCount):
            walk(accessible.getChildAtIndex(k), depth + 1, out, seen)
    except Exception as error:  # an object that went away while it was read
        out.append("%d\tgone\t%s\t" % (depth, clean(str(error))))


def main():
    if len(sys.argv) != 3:
        print("usage: atspi_tree.py PID SECONDS", file=sys.stderr)
        return 1
    program = find_program(int(sys.argv[1]), float(sys.argv[2]))
    if program is None:
        print("atspi_tree: no program with process id %s on the accessibility bus" % sys.argv[1], file=sys.stderr)
        return 2
    try:
        program.set_cache_mask(pyatspi.Atspi.Cache.NONE)  # read what is open now, not what was
    except Exception:
        pass
    out = []
    walk(program, 0, out, set())
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
