"""A second start for the folder that a running program shows ends at once, without a
window or a message box, and brings the running window forward; a start for another folder
runs as usual; a killed program does not keep a new one from starting.

    second_start_test.py ORVANTA ORVANTA_DEMO"""

import sys

# The tests run from the source tree, which they leave as it is.
sys.dont_write_bytecode = True
import desktop_session  # noqa: E402
from desktop_session import Failure, wait_for


def test(desktop, arguments):
    program, demo = arguments
    first_folder = desktop_session.directory(desktop.work, demo, "primera")
    other_folder = desktop_session.directory(desktop.work, demo, "otra")

    first = desktop.spawn([program], cwd=first_folder)
    first_window = desktop.main_window(first)
    other = desktop.spawn([program], cwd=other_folder)
    other_window = desktop.main_window(other)
    wait_for(lambda: desktop.active_window() == other_window, 30,
             "the other folder's window to come forward")

    second = desktop.spawn([program], cwd=first_folder)
    # It ends before its splash would show; every look finds no window of it.
    while second.poll() is None:
        if desktop.windows(second.pid):
            raise Failure("the second start showed a window")
    if second.returncode != 0:
        raise Failure("the second start ended with status %d" % second.returncode)
    errors = desktop.errors(second)
    if errors:
        raise Failure("the second start said: " + errors)
    wait_for(lambda: desktop.active_window() == first_window, 30,
             "the running window to come forward")
    if len(desktop.windows(first.pid)) != 1 or first.poll() is not None:
        raise Failure("the running program does not show its one window")

    first.kill()
    first.wait()
    after_crash = desktop.spawn([program], cwd=first_folder)
    desktop.main_window(after_crash)


if __name__ == "__main__":
    desktop_session.run(test)
