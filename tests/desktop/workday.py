"""A workshop's day with the installed programs: workday.py <installed folder> <empty folder for its files>"""

import ctypes
import itertools
import os
import subprocess
import sys
from pathlib import Path

import ezdxf
import pyatspi
from desktop import Window, press, run, wait_for
from ezdxf import path as dxf_path
from shapely.geometry import Polygon, box

SHEET = (400, 300)
GAP = 4


def draw_parts(file):
    drawing = ezdxf.new(units=ezdxf.units.MM)
    model = drawing.modelspace()
    for x in (0, 200, 400):
        model.add_lwpolyline([(x, 0), (x + 120, 0), (x + 120, 30), (x + 30, 30), (x + 30, 90), (x, 90)], close=True)
        model.add_lwpolyline([(x, 200, 0), (x + 60, 200, 1), (x + 60, 240, 0), (x, 240, 1)], format="xyb", close=True)
        model.add_circle((x, 400), 25)
    drawing.saveas(file)


def outlines(entities):
    return [Polygon([(p.x, p.y) for p in dxf_path.make_path(entity).flattening(0.005)]) for entity in entities]


def check_layout(source, result):
    drawing = ezdxf.readfile(result)
    assert not drawing.audit().has_errors
    wanted, cut = ezdxf.readfile(source).modelspace(), drawing.modelspace().query('*[layer=="KESIM"]')
    assert sorted(e.dxftype() for e in cut) == sorted(e.dxftype() for e in wanted), "A curve lost its kind."

    parts = outlines(cut)
    for area, wanted_area in zip(sorted(p.area for p in parts), sorted(p.area for p in outlines(wanted))):
        assert abs(area - wanted_area) < 1, "A part changed its size."
    assert all(box(0, 0, *SHEET).buffer(0.02).contains(part) for part in parts), "A part leaves the sheet."
    assert all(a.distance(b) > GAP - 0.02 for a, b in itertools.combinations(parts, 2)), "Two parts are too close."


def answer_file_dialog(title, file):
    Window(title).fill("Dosya", str(file))
    press("Return")


def nest_a_drawing(start, folder):
    source, result = folder / "parts.dxf", folder / "layout.dxf"
    draw_parts(source)
    start.click("Dosyadan Nesting")
    nesting = Window("Dosyadan Nesting - Dralvo")
    nesting.click("DXF Dosyası Aç")
    answer_file_dialog("Aç", source)
    nesting.find("parts.dxf · 1 çizim birimi = 1 mm · 9 parça okundu.")
    nesting.await_active()

    nesting.fill("Levha eni", str(SHEET[0]))
    nesting.fill("Levha boyu", str(SHEET[1]))
    nesting.fill("İlave aralık", f"{GAP},0")
    nesting.fill("Levha süresi", "5")
    nesting.click("Yerleşimi Hesapla")
    nesting.find("9 / 9 parça · 1 levha")
    nesting.click("DXF Kaydet")
    answer_file_dialog("Farklı Kaydet", result)
    nesting.find("DXF kaydedildi")
    nesting.close()
    check_layout(source, result)


def start_the_planner_once(start):
    start.activate()
    start.click("Zorvalen")
    planner = Window("Zorvalen")
    run("xdotool", "windowminimize", "--sync", planner.id)
    start.activate()
    start.click("Zorvalen")
    assert Window("Zorvalen").id == planner.id, "A second copy was started."
    return planner


def plan_a_box(planner, folder):
    recipe = folder / "recipe.pdf"
    planner.fill("En (mm)", "1500")
    planner.fill("Sıra aralığı", "160")
    press("shift+Tab", "shift+Tab", "Down")  # The first LED model.
    planner.click("Hesapla")
    planner.click("Üretim Reçetesi PDF Kaydet")
    answer_file_dialog("Farklı Kaydet", recipe)
    planner.find("PDF kaydedildi.")
    planner.click("Tamam")

    text = run("pdftotext", recipe, "-")
    for expected in ("150,0 × 80,0 cm", "Eloksal gri"):
        assert expected in text, f"The recipe lacks {expected}:\n{text}"
    database = Path(os.environ["XDG_DATA_HOME"]) / "Zorvalen/zorvalen.db"
    assert database.exists()


def exit_code(process):
    ended = wait_for("a program's end", lambda: os.waitid(os.P_PID, process, os.WEXITED | os.WNOHANG))
    return ended.si_status if ended.si_code == os.CLD_EXITED else -ended.si_status


def main(installed, folder):
    # Makes us the parent of Zorvalen once Dralvo has ended, so that its exit code can be read too.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the window manager", lambda: run("wmctrl", "-m"))
    wait_for("the accessibility bus", lambda: pyatspi.Registry.getDesktop(0) is not None)

    dralvo = subprocess.Popen([installed / "Dralvo"], cwd=folder)
    start = Window("Dralvo")
    nest_a_drawing(start, folder)
    planner = start_the_planner_once(start)
    zorvalen = planner.process()
    plan_a_box(planner, folder)

    start.close()
    assert exit_code(dralvo.pid) == 0
    planner.close()
    assert exit_code(zorvalen) == 0
    print("Dralvo nested a drawing and started Zorvalen, Zorvalen wrote a recipe, and both ended cleanly.")


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
