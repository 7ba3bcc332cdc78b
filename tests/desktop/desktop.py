"""Works programs from outside: controls are found through the accessibility bus, and used with mouse and keyboard."""

import subprocess
import time

import pyatspi
from gi.repository import GLib

PATIENCE_SECONDS = 120


def run(*command):
    return subprocess.run([str(word) for word in command], check=True, capture_output=True, text=True).stdout


def wait_for(what, probe):
    """The first true answer of the probe. A program that is busy or still starting may fail to answer at all."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        try:
            if answer := probe():
                return answer
        except (GLib.Error, subprocess.CalledProcessError):
            pass
        time.sleep(0.1)
    controls = shown_controls(pyatspi.Registry.getDesktop(0))
    shown = "\n".join(f"  {control.getRoleName()}: {control.name}" for control in controls)
    raise TimeoutError(f"Waited in vain for {what}. On the screen:\n{shown}")


def has_state(control, state):
    return control.getState().contains(state)


def shown_controls(parent):
    for child in parent:
        if child is not None:
            child.clearCache()
            if child.getRole() == pyatspi.ROLE_APPLICATION or has_state(child, pyatspi.STATE_SHOWING):
                yield child
                yield from shown_controls(child)


def press(*keys):
    run("xdotool", "key", *keys)


def write(text):
    run("xdotool", "type", text)


class Window:
    """The window with that title, once it has become the active one."""

    def __init__(self, title):
        self.title = title
        self.await_active()

    def await_active(self):
        wait_for(self.title, lambda: run("xdotool", "getactivewindow", "getwindowname").strip() == self.title)
        self.id = run("xdotool", "getactivewindow").strip()

    def activate(self):
        run("wmctrl", "-i", "-a", self.id)
        self.await_active()

    def close(self):
        run("wmctrl", "-i", "-c", self.id)

    def process(self):
        return int(run("xdotool", "getwindowpid", self.id))

    def find(self, name, role=None):
        """The enabled control whose name or text begins so, once there is one."""

        def search():
            for program in pyatspi.Registry.getDesktop(0):
                for window in program or []:
                    if window is None or window.name != self.title:
                        continue
                    for control in shown_controls(window):
                        fits = control.name.startswith(name) and role in (None, control.getRole())
                        if fits and has_state(control, pyatspi.STATE_ENABLED):
                            return [control]

        return wait_for(f"{name} in {self.title}", search)[0]

    def click(self, name, role=pyatspi.ROLE_PUSH_BUTTON):
        box = self.find(name, role).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run("xdotool", "mousemove", box.x + box.width // 2, box.y + box.height // 2, "click", 1)

    def fill(self, caption, text):
        self.click(caption, pyatspi.ROLE_TEXT)
        press("ctrl+a")
        write(text)
