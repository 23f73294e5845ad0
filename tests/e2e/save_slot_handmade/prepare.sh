# A slot written by hand as the snapshot format has it: folder names in Shift-JIS bytes, text
# files with CR LF, a state file of a few entries, small surface files (a red corner of the
# background, a white person layer and dialogue frame).
set -eu
/usr/bin/python3 - "$1" <<'PY'
import os, struct, sys
game = sys.argv[1].encode()
slot = os.path.join(game, "tumu_データ".encode("cp932"), "データ１".encode("cp932"))
os.makedirs(slot)
def text(name, lines):
    with open(os.path.join(slot, name), "wb") as f:
        f.write(b"".join(l.encode("cp932") + b"\r\n" for l in lines))
text(b"doko_sys", ["#TUMU_SYS_DATA_START", "4", "clk_mati", "1", "hyo_hai", "1", "hyo_moji", "0",
                   "R_spt_f", "2", "#TUMU_SYS_DATA_END"])
text(b"data", ["－－－－－－－－－－－－ツムギマルコ変数データ", "1", "ＨＰ", "77",
               "－－－－－－－－－－－－ツムギマルコ文字変数データ", "0",
               "－－－－－－別シナリオ履歴", "0", "start.st1", "0",
               "－－－－－今の行数", "8", "－－－－－－－－－－－－ツムギマルコデータ終了"])
def surface(name, w, h, rgb):
    head = "ツムギマルコサーフェス".encode("cp932") + struct.pack("<HHHI", 1, w, h, w * h * 3)
    with open(os.path.join(slot, name), "wb") as f:
        f.write(head + bytes(rgb) * (w * h))
surface(b"pHaikei", 8, 8, (255, 0, 0))
surface(b"pCharData", 640, 480, (255, 255, 255))
surface(b"pMojiBack", 640, 480, (255, 255, 255))
PY
