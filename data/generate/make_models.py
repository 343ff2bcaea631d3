#!/usr/bin/env python3
"""Writes data/models/: one folder per terminal model with what the build batch and the transfers read.

The terminals' own operating systems and boot programs are not ours to ship. Each folder therefore holds
small stand-in images of our own, in Motorola S-record form, marked as such in their S0 header, that carry
a version text at the place where the version check looks for it, so every step of a build and a transfer
can run and be tested. The equate files define every symbol the generated sources use.
"""
import os
import re
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "models")
CFG = os.path.join(HERE, "..", "Parvela.cfg")

# Model names, folder, operating-system image.
FOLDERS = [
    (["NUA_630"], "Nua_630", "Nua_630.s20"), (["NUA_680"], "Nua_680", "Nua_680.s20"),
    (["NUA_681"], "Nua_681", "Nua_681.s20"), (["NUA_681D"], "Nua_681d", "Nua_681d.s20"),
    (["NUA_780"], "Nua_780", "Nua_780.s20"), (["HOV_52"], "Hov_52", "Hov_52.s20"),
    (["HOV_58"], "Hov_58", "Hov_58.s20"), (["HOV_610"], "Hov_610", "Hov_610.s20"),
    (["BRE_610"], "Bre_610", "Bre_610.s20"), (["BRE_610D"], "Bre_610D", "Bre_610d.s20"),
    (["WYL_31"], "Wyl_31", "Wyl_31.s20"), (["WYL_31D"], "Wyl_31D", "Wyl_31d.s20"),
    (["WYL_33"], "Wyl_33", "Wyl_33.s20"), (["WYL_35"], "Wyl_35", "Wyl_35.s20"),
    (["WYL_35D"], "Wyl_35d", "Wyl_35d.s20"), (["WYL_37"], "Wyl_37", "Wyl_37.s20"),
    (["WYL_41", "WYL_41R"], "Wyl_41r", "Wyl_41r.s20"), (["WYL_41DR"], "Wyl_41dr", "Wyl_41dr.s20"),
    (["WYL_41S"], "Wyl_41s", "Wyl_41s.s20"), (["WYL_41DS"], "Wyl_41ds", "Wyl_41ds.s20"),
    (["WYL_43"], "Wyl_43", "Wyl_43.s20"), (["WYL_43D"], "Wyl_43d", "Wyl_43d.s20"),
    (["JA_39"], "Ja_39", "Ja_39.s20"), (["JA_47"], "Ja_47", "Ja_47.s20"),
    (["QO_650D"], "QO_650D", "QO_650D.s20"), (["QO_660S"], "QO_660S", "QO_660.s20"),
    (["QO_660M"], "QO_660M", "QO_660.s20"), (["QO_660N"], "QO_660N", "QO_660.s20"),
    (["QO_670"], "QO_670", "QO_670.s20"), (["QO_670M"], "QO_670M", "QO_670m.s20"),
    (["QO_670N"], "QO_670N", "QO_670n.s20"), (["QO_670O"], "QO_670O", "QO_670o.s20"),
    (["CIL_31D"], "Cil_31d", "Cil_31d.s20"), (["HOR_610D"], "Hor_610d", "Hor_610d.s20"),
    (["QO_671", "QO_671I"], "QO_671", "QO_671.s20"), (["QO_671M"], "QO_671M", "QO_671M.s20"),
    (["QO_660C"], "QO_660C", "QO_660.s20"), (["HOR_620D"], "Hor_620d", "Hor_620d.s20"),
    (["QO_674D"], "QO_674D", "QO_674D.s20"), (["BRE_620"], "Bre_620", "BRE_620.s20"),
    (["BRE_640"], "Bre_640", "BRE_640.s20"), (["QO_685"], "QO_685", "QO_685.s20"),
    (["QO_683D"], "QO_683D", "QO_683D.s20"), (["QO_683AD"], "QO_683AD", "QO_683AD.s20"),
    (["QO_683M"], "QO_683M", "QO_683M.s20"), (["QO_686C"], "QO_686C", "QO_686.s20"),
    (["QO_683P"], "QO_683P", "QO_683P.s20"), (["QO_686"], "QO_686", "QO_686.s20"),
    (["QO_692P"], "QO_692P", "QO_692P.s20"), (["QO_690B"], "QO_690B", "QO_690B.s20"),
    (["QO_690R"], "QO_690R", "QO_690R.s20"), (["BRE_760"], "Bre_760", "BRE_760.s20"),
    (["QO_691"], "QO_691", "QO_691.s20"), (["QO_692A"], "QO_692A", "QO_692A.s20"),
    (["QO_705"], "QO_705", "QO_705.s20"), (["QO_711R"], "QO_711R", "QO_711R.s20"),
    (["QO_711S"], "QO_711S", "QO_711S.s20"), (["QO_711Q"], "QO_711Q", "QO_711Q.s20"),
    (["WYL_45"], "WYL_45", "WYL_45.s20"), (["QO_719"], "QO_719", "QO_719.s20"),
    (["QO_716"], "QO_716", "QO_716.s20"), (["QO_721"], "QO_721", "QO_721.s20"),
    (["QO_721R"], "QO_721R", "QO_721R.s20"), (["QO_722"], "QO_722", "QO_722.s20"),
    (["QO_734"], "QO_734", "QO_734.s20"), (["QO_735"], "QO_735", "QO_735.s20"),
    (["QO_745"], "QO_745", "QO_745.s20"), (["DUX"], "DUX", "DUX_CPU.s20"),
]

BOOT = {
    "NUA_630": "Boot_630.s20", "NUA_680": "Boot_680.s20", "NUA_681": "Boot_681.s20", "NUA_681D": "Boo_681d.s20",
    "NUA_780": "Boot_780.s20", "HOV_52": "Boot_52.s20", "HOV_610": "Boot_610.s20", "BRE_610": "Boot_610.s20",
    "BRE_610D": "Boot_610.s20", "WYL_31": "Boot_31.s20", "WYL_31D": "Boot_31d.s20", "WYL_33": "Boot_33.s20",
    "WYL_35": "Boot_35.s20", "WYL_35D": "Boot_35d.s20", "WYL_37": "Boot_37.s20", "WYL_41": "Boot_41r.s20",
    "WYL_41R": "Boot_41r.s20", "WYL_41DR": "Boot41dr.s20", "WYL_41S": "Boot_41s.s20", "WYL_41DS": "Boot41ds.s20",
    "WYL_43": "Boot_43.s20", "WYL_43D": "Boot_43d.s20", "JA_39": "Boot_39.s20", "JA_47": "Boot_47.s20",
    "QO_650D": "Boot_650.s20", "QO_660S": "Boot_660.s20", "QO_660M": "Boot_660.s20", "QO_660N": "Boot_660.s20",
    "QO_670": "Boot_670.s20", "QO_670M": "Boo_670m.s20", "QO_670N": "Boo_670n.s20", "QO_670O": "Boo_670o.s20",
    "CIL_31D": "Boot_31d.s20", "HOR_610D": "Boot_610.s20", "QO_660C": "Boot_660.s20", "HOR_620D": "Boot_620.s20",
    "QO_674D": "Boot_674.s20", "QO_683D": "Boo_683d.s20", "QO_683AD": "Bo_683ad.s20", "QO_683M": "Boo_683m.s20",
    "QO_683P": "Boo_683P.s20", "QO_692P": "Boo_692P.s20", "QO_691": "Boot_691.s20", "QO_692A": "Boo_692A.s20",
    "QO_705": "Boot_705.s20", "QO_711R": "Boo_711R.s20", "QO_711S": "Boo_711S.s20", "QO_711Q": "Boo_711Q.s20",
    "QO_719": "Boot_719.s20", "QO_716": "Boot_716.s20", "QO_721": "Boot_721.s20", "QO_721R": "Boo_721R.s20",
    "QO_722": "Boot_722.s20", "QO_734": "Boot_734.s20", "QO_735": "Boot_735.s20", "QO_745": "Boot_745.s20",
    "DUX": "BOOT_DUX.s20",
}

# Where the version check reads the version text: (companion address, version address) by model.
VERSION_ADDR = [
    ({"NUA_630", "NUA_680", "NUA_780", "HOV_52", "JA_39", "JA_47"}, ("30C00", "30C10")),
    ({"HOV_58", "QO_671", "QO_671M", "QO_671I", "BRE_620", "BRE_640", "QO_685", "QO_686", "QO_686C", "QO_690B",
      "QO_690R", "BRE_760", "WYL_45"}, ("FF030", "FF020")),
    ({"QO_719", "QO_722"}, ("1170", "1160")),
    ({"WYL_35D", "WYL_41DR", "WYL_41DS", "CIL_31D", "NUA_681D", "QO_705", "HOR_610D", "HOR_620D", "QO_650D",
      "QO_674D", "BRE_610D", "QO_692A", "WYL_43D", "WYL_31D", "QO_683D", "QO_683M", "QO_683P", "QO_692P",
      "QO_716", "QO_721", "QO_721R", "QO_683AD", "QO_734", "QO_735", "QO_745"}, ("31020", "31030")),
    ({"DUX"}, ("080041C", "080041A")),
]
ADDR_36109 = ("1140", "1130")
OTHER_ADDR = ("31000", "31010")

MARK = "PARVELA STAND-IN IMAGE, NOT TERMINAL FIRMWARE"


def record(kind, addr, data):
    alen = {"0": 2, "1": 2, "2": 3, "3": 4, "7": 4, "8": 3, "9": 2}[kind]
    body = addr.to_bytes(alen, "big") + bytes(data)
    count = len(body) + 1
    s = (count + sum(body)) & 0xFF
    return f"S{kind}{count:02X}{body.hex().upper()}{(~s) & 0xFF:02X}"


def cfg_models():
    models = {}
    cur = None
    for line in open(CFG, encoding="cp1252", newline="").read().split("\r\n"):
        m = re.fullmatch(r"\[Model=(.*)\]", line)
        if m:
            cur = models.setdefault(m.group(1), {})
        elif line.startswith("["):
            cur = None
        elif cur is not None and "=" in line:
            k, v = line.split("=", 1)
            cur[k] = v
    return models


def padded(text, n):
    return text.ljust(n)[:n].encode("ascii")


def code_block(base, n=4):
    # A few records of filler code (sleep; bra -2) so the image is more than its version records.
    return [record("2" if base < 0x1000000 else "3", base + 16 * i, [0x01, 0x80, 0x40, 0xFE] * 4) for i in range(n)]


def os_image(name, info):
    """Records laid out as the version check reads them; returns (lines, expected version text)."""
    can = info.get("Can_Open", "").upper() == "YES"
    arm = "YES" in info.get("CpuARM", "").upper()
    m36109 = info.get("Micro36109", "").upper() == "YES"
    domo = info.get("Domotica", "").upper() == "YES"
    addrs = OTHER_ADDR
    for names, a in VERSION_ADDR:
        if name in names:
            addrs = a
            break
    if m36109 and name not in ("QO_719", "QO_722"):
        addrs = ADDR_36109
    comp, vers = addrs
    lines = [record("0", 0, MARK.encode("ascii"))]
    if arm:
        base = int(vers + "0", 16)
        d1 = bytearray(b"\xff" * 32)
        d1[30:32] = b"V1"
        d2 = bytearray(b" " * 32)
        d2[0:13] = padded(".00-0 PARVELA", 13)
        d2[14:29] = padded("STAND-IN IMAGE", 15)
        lines += code_block(0x08000000)
        lines += [record("3", base, d1), record("3", base + 32, d2)]
        return lines + [record("7", 0x08000000, [])], addrs
    if can:
        v = padded("VER 1.00 DEMO  ", 15)
        c = padded("PARVELA TEST OS", 15)
        lines += code_block(0x100000)
        lines += [record("2", int(vers, 16), list(v)), record("2", int(comp, 16), list(c))]
        return lines + [record("8", 0x100000, [])], addrs
    if m36109:
        s, e = (4, 11) if name == "QO_719" else (4, 15) if name == "QO_722" else (0, 14)
        base = int(vers, 16)
        l1 = bytearray(b" " * 16)
        l2 = bytearray(b" " * 16)
        l3 = bytearray(b" " * 16)
        if name == "QO_722":
            l1[4:16] = padded("Ver 1.00 DEM", 12)
            l2[0:3] = b"O  "
            l2[4:16] = padded("PARVELA TEST", 12)
            l3[0:3] = b" OS"
            version, companion = "Ver 1.00 DEMO  ", "PARVELA TEST OS"
        else:
            n = e - s + 1
            l1[s:e + 1] = padded("Ver 1.00 DEMO", n)
            l2[s:e + 1] = padded("PARVELA OS", n)
            version, companion = padded("Ver 1.00 DEMO", n).decode(), padded("PARVELA OS", n).decode()
        lines += code_block(0x0400)
        lines += [record("1", base, l1), record("1", base + 16, l2), record("1", base + 32, l3)]
        return lines + [record("9", 0x0400, [])], addrs
    # Column-9 terminals: the piece begins with the low address byte. The record is placed where its
    # count byte and address spell the address text, so that byte is a printable letter.
    n = 16 if domo else 15
    count = 3 + 15 + 1
    assert count == 0x13
    def spelled(text, low):
        # "S2" "13" + address: the address text starts at the count's second digit ("3").
        assert text[0] == "3"
        return int(text[1:5] + f"{low:02X}", 16)
    ca = spelled(comp, ord("S"))
    va = spelled(vers, ord("V"))
    cdata = padded("TAND-IN IMAGE  ", 15)
    vdata = padded("1.00-0 PARVELA ", 15)
    lines += code_block(0x20000)
    lines += [record("2", ca, list(cdata)), record("2", va, list(vdata))]
    return lines + [record("8", 0x20000, [])], addrs


def read_version(lines, name, info, addrs):
    """The version text as the program's version check reads it from the image; checks the layout above."""
    can = info.get("Can_Open", "").upper() == "YES"
    arm = "YES" in info.get("CpuARM", "").upper()
    m36109 = info.get("Micro36109", "").upper() == "YES"
    domo = info.get("Domotica", "").upper() == "YES"
    comp, vers = addrs

    def chars(line, col, ks):
        return "".join(chr(int(line[col - 1 + 2 * k:col + 1 + 2 * k], 16)) for k in ks)

    hit = lambda line, a: a in line[2:11]
    version = companion = ""
    n = 16 if domo else 15
    if not m36109:
        i = 0
        while i < len(lines):
            line = lines[i]
            if hit(line, comp):
                if can:
                    companion = chars(line, 11, range(15))
                    break
                companion = chars(line, 9, range(n))
            if hit(line, vers):
                if arm:
                    nxt = lines[i + 1]
                    version = chars(line, 11, (31, 32)) + chars(nxt, 13, range(13))
                    companion = chars(nxt, 11, range(15, 30))
                    break
                if can:
                    version = chars(line, 11, range(15))
                else:
                    version = chars(line, 9, range(n))
                    break
            i += 1
    else:
        s, e = (4, 11) if name == "QO_719" else (4, 15) if name == "QO_722" else (0, 14)
        for i, line in enumerate(lines):
            if hit(line, vers):
                l2, l3 = lines[i + 1], lines[i + 2]
                version = chars(line, 9, range(s, e + 1))
                if name == "QO_722":
                    version += chars(l2, 9, range(3))
                    companion = chars(l2, 9, range(4, 16)) + chars(l3, 9, range(3))
                else:
                    companion = chars(l2, 9, range(s, e + 1))
                break
        assert version[:3] in ("QO_", "Ver", "PLA"), "the stand-in images need no second pass"
    if not version or not companion:
        return ""
    if domo:
        return f"{companion} {version}"
    if can or m36109:
        return f"{version} {companion}"
    return f"{version[8:15]} {version[0:7]} {companion}"


def boot_image(name):
    lines = [record("0", 0, ("PARVELA STAND-IN BOOT FOR " + name).encode("ascii"))]
    lines += code_block(0x0000, 2)
    return lines + [record("8", 0, [])]


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def constants():
    out = {}
    sect = False
    for line in open(CFG, encoding="cp1252", newline="").read().split("\r\n"):
        if line == "[Constants]":
            sect = True
            continue
        if sect and line.startswith("["):
            break
        if sect and line and not line.startswith(";") and "=" in line:
            k, v = line.split("=", 1)
            if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", k):
                out.setdefault(k, int(v, 16) if v.startswith("0x") else int(v))
    return out


# Symbols the page source and the set-up source use besides the catalogue's constants. SIMUL_CFG is not
# here: the batch's simul.asm defines it wherever the set-up source refers to it.
PAGE_SYMBOLS = {"X_CHAR": 6, "Y_CHAR": 8, "FNT_STD": 0, "NORMAL": 0, "REVERSE": 1, "WHITE": 0, "BLACK": 1,
                "BAR": 14, "ROUND_RECTA": 15, "ROUND_BAR": 16, "DISK": 17,
                "PROTO_INTERNAL": 0, "PROTO_VRL_MASTER": 1, "PROTO_VRL_SLAVE": 2, "PROTO_RTU_MASTER": 3,
                "PROTO_OMR_MASTER": 4, "PROTO_OMR_SLAVE": 5, "CAN_0": 7,
                "SDO": 0x00, "PDO": 0x08, "CNT_RD": 0x20, "CNT_WR": 0x40, "PAGE_RD": 0x60, "INI_RD": 0x80}
# The variable records' attribute flags and the first gauge form (stand-in values: distinct bits).
VAR_SYMBOLS = {"ENA": 0x4, "IMM": 0x8, "REM": 0x10, "RFS": 0x20, "BOX": 0x40, "IND": 0x80, "ENA_INIB": 0x100,
               "ENG": 0x200, "RIC": 0x800, "SCAL": 0x1000, "PWD": 0x4000, "TACHI_1": 0x98}
# What the compiler's output refers to: the operand areas in RAM and the firmware's library entry points.
# user_int and initialize are not here: the compiled program defines them itself.
PLC_AREAS = ["sys_flags", "inputs", "outputs", "flags", "tim_outs", "cnt_outs", "tim_frzs", "data", "tim_tims",
             "cnt_counts", "keys", "leds", "enco", "blink", "allarm", "frs", "inputs_r", "inputs_f", "outputs_r",
             "outputs_f", "flags_r", "flags_f", "keys_r", "keys_f", "rx_buf_0", "tx_buf_0", "rx_buf_1", "tx_buf_1",
             "rx_buf_2", "tx_buf_2", "dac_addr"]
PLC_ROUTINES = ["push", "pop", "plc_timer", "plc_counter", "timer_res", "ind_read", "ind_write", "movb", "fillb",
                "lshiftb", "rshiftb", "lshiftn", "rshiftn", "mul_32_32", "div_32_32", "data_fifo", "ind_src_fifo",
                "ind_dst_fifo", "read_inps", "write_outs", "reset_output", "clear_flags", "adc_10", "l_to_a",
                "a_to_l"]


def equates(info):
    head = ["; Firmware equates of the Parvela stand-in images (ours, not the terminal's).", "\t.h8300s"]
    consts = constants()
    pag = head + [f"\t.equ\t{k},{v}" for k, v in {**consts, **PAGE_SYMBOLS, **VAR_SYMBOLS}.items()]
    # Areas in the on-chip RAM, library entry points in the operating system's part of the ROM, below the
    # lowest program origin.
    plc = head + [f"\t.equ\t{s},0x{0xFFB000 + 0x100 * i:X}" for i, s in enumerate(PLC_AREAS)]
    plc += [f"\t.equ\t{s},0x{0xF000 + 0x10 * i:X}" for i, s in enumerate(PLC_ROUTINES)]
    return pag, plc


def program_origin(name, info):
    """Where the PLC program starts: the address the memory-use check looks for as its first record."""
    if "YES" in info.get("CpuARM", "").upper():
        return 0x8080000
    if info.get("Can_Open", "").upper() == "YES":
        return 0x100000
    if info.get("Micro36109", "").upper() == "YES" or name in ("HOV_52", "NUA_630", "NUA_680", "NUA_780", "JA_39",
                                                                 "JA_47"):
        return 0x10000
    return 0x20000


def linker(origin, name):
    return ["/* Linker script of the Parvela stand-in images (ours). */",
            "OUTPUT_ARCH(h8300s)",
            "SECTIONS",
            "{",
            f"  .text 0x{origin:X} : {{ *(.text) *(.data) *(.rodata) }}",
            "  .bss : { *(.bss) *(COMMON) }",
            "}"]


def main():
    models = cfg_models()
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    for names, folder, image in FOLDERS:
        d = os.path.join(OUT, folder)
        os.makedirs(d)
        name = names[-1]
        info = models[name]
        lines, addrs = os_image(name, info)
        text = read_version(lines, name, info, addrs)
        assert text.strip(), f"no version text in the image of {name}"
        write_lines(os.path.join(d, image), lines)
        for n in names:
            if n in BOOT:
                write_lines(os.path.join(d, BOOT[n]), boot_image(n))
        pag, plc = equates(info)
        write_lines(os.path.join(d, "pagequ.asm"), pag)
        write_lines(os.path.join(d, "plc_equ.asm"), plc)
        page = int(info.get("Page_Addr", "0x30200"), 16) - 0x200
        prog = program_origin(name, info)
        assert all(program_origin(n, models[n]) == prog for n in names), f"one folder, one origin: {folder}"
        write_lines(os.path.join(d, "pages.lnk"), linker(page, "pages"))
        write_lines(os.path.join(d, "plc.lnk"), linker(prog, "plc"))
        write_lines(os.path.join(d, "user.lnk"), linker(prog, "user"))
        write_lines(os.path.join(d, "trv_vers.s20"),
                    [record("0", 0, b"PARVELA STAND-IN VERSION BLOCK"),
                     record("2" if page < 0x1000000 else "3", page - 0x10, list(padded("PARVELA DEMO 1.0", 16)))])
        write_lines(os.path.join(d, "user_end.s20"), [record("8" if prog < 0x1000000 else "7", prog, [])])
        with open(os.path.join(d, "version.txt"), "w") as f:
            f.write(text + "\n")
        if folder == "QO_686C":
            obj = os.path.join(d, "obj")
            os.makedirs(obj)
            for f in ("globals.asm", "qo_686.opa", "qo_686.opc", "plc_686.opl", "plc_686.opv"):
                write_lines(os.path.join(obj, f), ["; Parvela stand-in: the outside tool chain fills this in."])
            write_lines(os.path.join(obj, "setup.lnk"), linker(0x100000, "setup"))
            write_lines(os.path.join(obj, "pages.lnk"), linker(page, "pages"))
            write_lines(os.path.join(d, "plc.c"), ["/* Parvela stand-in: the outside tool chain fills this in. */"])


if __name__ == "__main__":
    main()
