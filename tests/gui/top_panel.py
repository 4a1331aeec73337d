#!/usr/bin/python3
"""A dock along the top of the X screen, as a desktop's top bar is: it reserves HEIGHT
pixels through _NET_WM_STRUT_PARTIAL, prints "ready" once mapped, and stays until killed.

    top_panel.py HEIGHT
"""
import sys

from Xlib import X, Xutil, display


def main():
    height = int(sys.argv[1])
    screen_display = display.Display()
    screen = screen_display.screen()
    width = screen.width_in_pixels
    panel = screen.root.create_window(0, 0, width, height, 0, screen.root_depth,
                                      X.InputOutput, X.CopyFromParent,
                                      background_pixel=screen.black_pixel,
                                      event_mask=X.StructureNotifyMask)
    atom = screen_display.intern_atom
    cardinal = atom("CARDINAL")
    panel.change_property(atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32,
                          [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom, then the start and end of each edge's stretch
    panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), cardinal, 32,
                          [0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0])
    panel.change_property(atom("_NET_WM_STRUT"), cardinal, 32, [0, 0, height, 0])
    panel.set_wm_name("top panel")
    # Where it asks to be: else the window manager places it as it would a new window.
    panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition, x=0, y=0)
    panel.map()
    while True:
        if screen_display.next_event().type == X.MapNotify:
            print("ready", flush=True)


if __name__ == "__main__":
    main()
