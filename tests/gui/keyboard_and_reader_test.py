"""The program with the keyboard alone, through real key events, and as a screen reader
reads it over AT-SPI: the arrow keys among the options, Tab reaching the chosen option,
Enter on buttons and in the search box, the first Down in the agency list, the panel's
values after their fields' names, the brands' box, and the Help and About windows.

    keyboard_and_reader_test.py ORVANTA ORVANTA_DEMO"""

import sys

# The tests run from the source tree, which they leave as it is.
sys.dont_write_bytecode = True
import desktop_session  # noqa: E402
from desktop_session import Failure, wait_for

try:
    import pyatspi
except ImportError:
    print("python3-pyatspi is missing (scripts/setup.sh installs it)")
    sys.exit(desktop_session.SKIP)

MAIN_TITLE = "Orvanta - Dirección General de Turismo - Comunidad de Valdoria"


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Orvanta":
            return app
    return None


def frame(name):
    app = application()
    for index in range(app.childCount if app else 0):
        window = app.getChildAtIndex(index)
        if window.name == name and window.getRole() == pyatspi.ROLE_FRAME:
            return window
    return None


def everything(accessible):
    """Every accessible below `accessible`, the rows of lists left out."""
    found = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        found.append(child)
        if child.getRole() != pyatspi.ROLE_LIST:
            found.extend(everything(child))
    return found


def find(window, role, name):
    for accessible in everything(window):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    raise Failure("no %s named %r" % (pyatspi.Accessible.getRoleName(role), name))


def text(accessible):
    try:
        reader = accessible.queryText()
    except NotImplementedError:
        raise Failure("%r tells no text" % accessible.name)
    return reader.getText(0, reader.characterCount)


def has(accessible, state):
    return accessible.getState().contains(state)


def focused(window):
    for accessible in everything(window):
        if has(accessible, pyatspi.STATE_FOCUSED):
            return accessible
    return None


def expect(condition, what):
    if not condition:
        raise Failure(what)


def expect_focus(window, role, name):
    found = wait_for(lambda: focused(window), 10, "a focused control")
    expect(found.getRole() == role and found.name == name,
           "the focus is on %r, not on %r" % (found.name, name))


def tab_to(desktop, window, role, name, key="Tab"):
    for _ in range(20):
        now = focused(window)
        if now is not None and now.getRole() == role and now.name == name:
            return
        desktop.key(key)
    raise Failure("Tab never reaches %r" % name)


def count_caption(window):
    for accessible in everything(window):
        if accessible.getRole() == pyatspi.ROLE_LABEL and accessible.name.startswith("Encontradas"):
            return accessible.name
    return ""


def the_list_and_the_panel(desktop, main):
    agencies = find(main, pyatspi.ROLE_LIST, "Agencias")
    expect_focus(main, pyatspi.ROLE_LIST, "Agencias")
    desktop.key("Down")
    first = agencies.getChildAtIndex(0)
    name = find(main, pyatspi.ROLE_LABEL, "Nombre de la agencia")
    wait_for(lambda: text(name) == first.name, 10, "the first agency in the panel")
    expect(has(first, pyatspi.STATE_SELECTED), "the first row is not selected")
    for field in ("Código", "Dirección", "Localidad", "Teléfonos"):
        expect(text(find(main, pyatspi.ROLE_LABEL, field)) != "", field + " reads empty")
    brands = find(main, pyatspi.ROLE_COMBO_BOX, "Marcas de la agencia")
    shown = text(brands)
    listed = brands.getChildAtIndex(0).childCount
    expected = " %d Marcas" % (listed - 1) if listed > 1 else None
    expect(shown == expected if expected else shown != "",
           "the brands' box reads %r with %d items" % (shown, listed))


def the_option_groups(desktop, main):
    tab_to(desktop, main, pyatspi.ROLE_RADIO_BUTTON, "Nombre Agencia")
    for key, name in (("Down", "Dirección"), ("Right", "Localidad"), ("Up", "Dirección"),
                      ("Left", "Nombre Agencia"), ("Up", "Código Postal")):
        desktop.key(key)
        expect_focus(main, pyatspi.ROLE_RADIO_BUTTON, name)
        option = find(main, pyatspi.ROLE_RADIO_BUTTON, name)
        expect(has(option, pyatspi.STATE_CHECKED), name + " is not chosen after " + key)
    expect(not has(find(main, pyatspi.ROLE_RADIO_BUTTON, "Nombre Agencia"), pyatspi.STATE_CHECKED),
           "two options of a group chosen")
    desktop.key("Tab")
    expect_focus(main, pyatspi.ROLE_PUSH_BUTTON, "Mostrar Todos")
    desktop.key("shift+Tab")
    expect_focus(main, pyatspi.ROLE_RADIO_BUTTON, "Código Postal")

    tab_to(desktop, main, pyatspi.ROLE_RADIO_BUTTON, "Todos los Tipos")
    everyone = count_caption(main)
    desktop.key("Down")
    expect_focus(main, pyatspi.ROLE_RADIO_BUTTON, "Mayorista/Minorista")
    wait_for(lambda: count_caption(main) not in ("", everyone), 30, "the type filter's search")
    desktop.key("Up")
    expect_focus(main, pyatspi.ROLE_RADIO_BUTTON, "Todos los Tipos")
    wait_for(lambda: count_caption(main) == everyone, 30, "every agency listed again")


def enter_on_buttons(desktop, main):
    tab_to(desktop, main, pyatspi.ROLE_TEXT, "Texto a buscar", key="shift+Tab")
    desktop.type("ab")
    for keys in (["Return"], ["Tab", "Return"]):  # in the search box, then on "Buscar"
        desktop.key(*keys)
        wait_for(lambda: desktop.windows(desktop.program.pid, "^Búsqueda$"), 10,
                 "the three-character message after " + "+".join(keys))
        desktop.key("Return")
        wait_for(lambda: not desktop.windows(desktop.program.pid, "^Búsqueda$"), 10,
                 "the message to close")
    expect_focus(main, pyatspi.ROLE_PUSH_BUTTON, "Buscar")


def the_help_and_about_windows(desktop):
    desktop.key("ctrl+a")
    about = wait_for(lambda: frame("Acerca de"), 10, "the About window as a frame")
    expect_focus(about, pyatspi.ROLE_PUSH_BUTTON, "Cerrar Ventana")
    desktop.key("Return")
    wait_for(lambda: frame("Acerca de") is None, 10, "Enter to close the About window")

    desktop.key("ctrl+h")
    help_window = wait_for(lambda: frame("Ayuda"), 10, "the Help window as a frame")
    help_text = find(help_window, pyatspi.ROLE_TEXT, "Ayuda")
    expect(text(help_text).startswith("La Orvanta en la Comunidad de Valdoria"),
           "the help text reads " + repr(text(help_text)[:40]))
    tab_to(desktop, help_window, pyatspi.ROLE_PUSH_BUTTON, "Cerrar Ventana")
    desktop.key("KP_Enter")
    wait_for(lambda: frame("Ayuda") is None, 10, "Enter to close the Help window")


def test(desktop, arguments):
    program, demo = arguments
    desktop.start_accessibility_bus()
    folder = desktop_session.directory(desktop.work, demo, "agencias")
    desktop.program = desktop.spawn([program], cwd=folder)
    desktop.main_window(desktop.program)
    main = wait_for(lambda: frame(MAIN_TITLE), 60, "the main window over AT-SPI")

    the_list_and_the_panel(desktop, main)
    the_option_groups(desktop, main)
    enter_on_buttons(desktop, main)
    the_help_and_about_windows(desktop)


if __name__ == "__main__":
    desktop_session.run(test)
