# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop of its own for the window tests: an X server (Xvfb), a window
manager (openbox), a D-Bus session with the accessibility bus, and the real
program in it, driven by real key and mouse events (xdotool, through the X
server's XTEST extension) and read back through the accessibility tree.

Offscreen window tests never see what a window manager does to the focus: a
window that is really active moves the cursor on when the focused field is
hidden, and that is where the table has failed before. Everything here goes
through the X server, as a person's keys and clicks do.

Desktop() starts the servers and stops them on exit; Desktop.start() starts
the program and gives a Program: keys, text, clicks, the wheel, the
clipboard, and the accessible widgets of its windows.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

# Debian's python3-pyatspi lives beside the system Python.
import sys

if "/usr/lib/python3/dist-packages" not in sys.path:
    sys.path.append("/usr/lib/python3/dist-packages")

SCREEN = "1280x1024x24"


class DesktopError(RuntimeError):
    pass


def _free_display():
    for number in range(91, 200):
        if not os.path.exists(f"/tmp/.X{number}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return number
    raise DesktopError("no free X display number")


def _wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise DesktopError(f"timed out waiting for {what}")


class Desktop:
    def __init__(self):
        self._processes = []
        self.env = None
        self.workdir = None

    def __enter__(self):
        self.workdir = tempfile.mkdtemp(prefix="hodgson-desktop-")
        number = _free_display()
        display = f":{number}"
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            env.pop(name, None)
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=self.workdir, HOME=self.workdir,
                   NO_AT_BRIDGE="0", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", LANG="C.UTF-8")
        try:
            self._spawn(["Xvfb", display, "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"], env)
            _wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{number}"), 20, "the X server")
            bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                 env=env, capture_output=True, text=True, check=True).stdout.split()
            env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
            self._bus_pid = int(bus[1])
            self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env)
            window_manager = self._spawn(["openbox", "--sm-disable"], env)
            # openbox shows no window of its own to wait for: a moment lets it
            # take the screen, and one that has already ended never started.
            time.sleep(1.0)
            if window_manager.poll() is not None:
                raise DesktopError("openbox did not start")
        except Exception:
            self.__exit__(None, None, None)
            raise
        self.env = env
        os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
        return self

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if getattr(self, "_bus_pid", None):
            try:
                os.kill(self._bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
        return False

    def _spawn(self, argv, env):
        process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        self._processes.append(process)
        return process

    def start(self, program, *args, env=None, cwd=None):
        return Program(self, program, list(args), env or {}, cwd or self.workdir)

    def run(self, *argv, **kwargs):
        return subprocess.run(list(argv), env=self.env, capture_output=True, text=True, **kwargs)


class Program:
    """The program under test, with its standard error kept in a file."""

    def __init__(self, desktop, program, args, extra_env, cwd):
        self.desktop = desktop
        env = dict(desktop.env)
        env.update(extra_env)
        self.stderr_path = os.path.join(desktop.workdir, f"stderr-{time.monotonic_ns()}.txt")
        self._stderr = open(self.stderr_path, "w")
        self.process = subprocess.Popen([program] + args, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                                        stderr=self._stderr, start_new_session=True)
        self.window = _wait_for(self._main_window, 60, "the main window")
        self.activate(self.window)
        time.sleep(0.6)

    def _main_window(self):
        if self.process.poll() is not None:
            raise DesktopError(f"the program ended before its window showed:\n{self.stderr()}")
        found = self.desktop.run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid))
        ids = found.stdout.split()
        return ids[0] if ids else None

    # What happened to it.
    def alive(self):
        return self.process.poll() is None

    def stderr(self):
        if not self._stderr.closed:
            self._stderr.flush()
        with open(self.stderr_path, errors="replace") as text:
            return text.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._stderr.close()
        return self.process.returncode

    # Events, through the X server.
    def xdotool(self, *argv):
        result = self.desktop.run("xdotool", *argv)
        if result.returncode != 0:
            raise DesktopError(f"xdotool {' '.join(argv)}: {result.stderr.strip()}")
        return result.stdout

    def key(self, *keys, delay_ms=40):
        self.xdotool("key", "--delay", str(delay_ms), *keys)
        self.settle()

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)
        self.settle()

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", str(button))
        self.settle()

    def wheel(self, x, y, notches):
        button = "4" if notches < 0 else "5"
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "--repeat", str(abs(notches)), button)
        self.settle()

    def set_clipboard(self, text):
        # xclip forks and serves the clipboard until something else owns it.
        server = subprocess.Popen(["xclip", "-selection", "clipboard"], stdin=subprocess.PIPE, env=self.desktop.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        server.communicate(text.encode(), timeout=5)

    def activate(self, window):
        self.desktop.run("xdotool", "windowactivate", "--sync", window)

    def windows(self):
        found = self.desktop.run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid))
        return found.stdout.split()

    def window_name(self, window):
        return self.desktop.run("xdotool", "getwindowname", window).stdout.strip()

    def window_geometry(self, window):
        out = self.desktop.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def active_window(self):
        return self.desktop.run("xdotool", "getactivewindow").stdout.strip()

    def screenshot(self, path):
        self.desktop.run("import", "-window", "root", path)

    def settle(self, seconds=0.15):
        time.sleep(seconds)

    def wait_for_window(self, name_part, timeout=20):
        def find():
            for window in self.windows():
                if name_part in self.window_name(window):
                    return window
            return None
        return _wait_for(find, timeout, f"a window named like {name_part!r}")
