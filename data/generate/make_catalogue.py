#!/usr/bin/env python3
"""Writes data/Parvela.cfg, the terminal catalogue, from the tables below.

Run from anywhere: python3 data/generate/make_catalogue.py
The file is CR LF, Windows-1252 (plain ASCII in practice), with no blank around '=' in any key and hexadecimal
written as lower-case 0x, so every reader of the file sees the same values.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Parvela.cfg")

TEXT, GRAPHIC, NONE = "TEXT", "GRAPHIC", "NONE"

# name: display, (cols, rows), (x, y) pixels, keys, leds, serial ports, flags
# flags: P = PLC, L = interpreted ladder, C = CANopen, M = 36109 micro, A = ARM cpu, H = home automation,
#        K = colour display, T = touch screen (no keys)
MODELS = [
    # Older text terminals without a PLC.
    ("NUE_780",  TEXT, (40, 8),  (240, 64),  20, 13, "COM_0,COM_1", ""),
    ("NUA_680",  TEXT, (20, 4),  (120, 32),  14, 8,  "COM_0,COM_1", "P"),
    ("NUE_630",  TEXT, (20, 2),  (120, 16),  12, 6,  "COM_0", ""),
    ("NUO_780",  TEXT, (40, 8),  (240, 64),  25, 5,  "COM_0,COM_1", ""),
    ("NUY_780",  TEXT, (40, 8),  (240, 64),  25, 5,  "COM_0,COM_1", ""),
    ("NUI_780",  TEXT, (40, 8),  (240, 64),  30, 10, "COM_0,COM_1", ""),
    ("NUI_2780", TEXT, (40, 16), (240, 128), 40, 20, "COM_0,COM_1", ""),
    ("HO_610",   GRAPHIC, (40, 16), (240, 128), 24, 0, "COM_0,COM_1", ""),
    ("HOR_620",  GRAPHIC, (40, 16), (320, 240), 0, 0, "COM_0,COM_1", "T"),
    ("HO_52",    GRAPHIC, (40, 8),  (240, 64),  51, 28, "COM_0,COM_1", ""),
    ("NUY_680",  TEXT, (20, 4),  (120, 32),  14, 8,  "COM_0,COM_1", ""),
    ("HOZ_620",  TEXT, (40, 8),  (240, 64),  37, 22, "COM_0,COM_1", ""),
    ("NUA_630",  TEXT, (20, 2),  (120, 16),  12, 6,  "COM_0", "P"),
    ("HOV_52",   GRAPHIC, (40, 8),  (240, 64),  20, 13, "COM_0,COM_1", "P"),
    # No display: nominal sizes, so nothing divides by zero.
    ("JA_39",    NONE, (20, 4), (120, 32), 0, 0, "COM_0", "P"),
    ("JA_47",    NONE, (20, 4), (120, 32), 0, 0, "COM_0,COM_1", "P"),
    ("NUA_780",  TEXT, (40, 8),  (240, 64),  20, 13, "COM_0,COM_1", "P"),
    ("HOV_610",  GRAPHIC, (40, 16), (240, 128), 26, 9, "COM_0,COM_1", "P"),
    ("WYL_43",   TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "P"),
    ("BRE_610",  GRAPHIC, (40, 16), (240, 128), 0, 0, "COM_0,COM_1", "PT"),
    ("WYL_31",   TEXT, (16, 2),  (96, 16),   4, 0, "COM_0", "P"),
    ("WYL_41",   TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "P"),
    ("WYL_41R",  TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "P"),
    ("WYL_33",   TEXT, (16, 2),  (96, 16),   4, 0, "COM_0,COM_1", "P"),
    ("WYL_37",   TEXT, (20, 2),  (120, 16),  4, 0, "COM_0,COM_1", "P"),
    ("HOR_610",  GRAPHIC, (40, 16), (240, 128), 0, 0, "COM_0,COM_1", "T"),
    ("NUA_681",  TEXT, (20, 4),  (120, 32),  14, 8,  "COM_0,COM_1", "P"),
    ("WYL_41S",  TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "P"),
    ("HOV_58",   GRAPHIC, (40, 16), (240, 128), 19, 13, "COM_0,COM_1", "PLC"),
    ("WYL_35",   TEXT, (20, 2),  (120, 16),  4, 0, "COM_0,COM_1", "P"),
    ("QO_660S",  TEXT, (20, 2),  (120, 16),  10, 4, "COM_0,COM_1", "PLM"),
    ("WYL_41DR", TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "P"),
    ("WYL_41DS", TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "P"),
    ("WYL_35D",  TEXT, (20, 2),  (120, 16),  4, 0, "COM_0,COM_1", "P"),
    ("QO_660M",  TEXT, (20, 4),  (120, 32),  12, 6, "COM_0,COM_1", "PLM"),
    ("QO_670",   TEXT, (40, 4),  (240, 32),  16, 10, "COM_0,COM_1", "PLM"),
    ("CIL_31D",  TEXT, (16, 2),  (96, 16),   4, 0, "COM_0", "P"),
    ("HOR_610D", GRAPHIC, (40, 16), (240, 128), 0, 0, "COM_0,COM_1", "PT"),
    ("QO_671",   GRAPHIC, (40, 16), (240, 128), 15, 8, "COM_0,COM_1", "PLC"),
    ("QO_660C",  TEXT, (20, 4),  (120, 32),  14, 0, "COM_0,COM_1", "PLM"),
    ("HOR_620D", GRAPHIC, (40, 30), (320, 240), 0, 0, "COM_0,COM_1", "PT"),
    ("QO_650D",  GRAPHIC, (40, 16), (240, 128), 0, 0, "COM_0,COM_1", "PT"),
    ("QO_674D",  TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "PH"),
    ("BRE_620",  GRAPHIC, (40, 30), (320, 240), 0, 0, "COM_0,COM_1", "PLCT"),
    ("BRE_610D", GRAPHIC, (40, 16), (240, 128), 0, 0, "COM_0,COM_1", "PT"),
    ("NUA_681D", TEXT, (20, 4),  (120, 32),  14, 8,  "COM_0,COM_1", "P"),
    ("QO_670M",  TEXT, (20, 4),  (120, 32),  14, 7, "COM_0,COM_1", "PLM"),
    ("QO_671M",  GRAPHIC, (40, 16), (240, 128), 16, 8, "COM_0,COM_1", "PLC"),
    ("WYL_43D",  TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "P"),
    ("WYL_31D",  TEXT, (16, 2),  (96, 16),   4, 0, "COM_0", "P"),
    ("BRE_640",  GRAPHIC, (80, 30), (640, 480), 0, 0, "COM_0,COM_1,COM_2", "PLCTK"),
    ("QO_685",   GRAPHIC, (40, 16), (240, 128), 0, 0, "COM_0,COM_1", "PLCT"),
    ("QO_683D",  TEXT, (20, 4),  (120, 32),  20, 8, "COM_0,COM_1", "P"),
    ("QO_686C",  GRAPHIC, (40, 30), (320, 240), 0, 0, "COM_0,COM_1", "PLCTK"),
    ("QO_683M",  TEXT, (20, 4),  (120, 32),  16, 8, "COM_0,COM_1", "P"),
    ("QO_671I",  GRAPHIC, (40, 16), (240, 128), 15, 8, "COM_0,COM_1", "PLC"),
    ("QO_683P",  TEXT, (20, 2),  (120, 16),  10, 4, "COM_0,COM_1", "P"),
    ("QO_686",   GRAPHIC, (40, 30), (320, 240), 0, 0, "COM_0,COM_1", "PLCTK"),
    ("QO_692P",  TEXT, (20, 4),  (120, 32),  20, 13, "COM_0,COM_1", "P"),
    ("QO_690R",  GRAPHIC, (40, 16), (240, 128), 15, 8, "COM_0,COM_1", "PLC"),
    ("BRE_760",  GRAPHIC, (80, 30), (640, 480), 0, 0, "COM_0,COM_1,COM_2", "PLCTK"),
    ("QO_691",   TEXT, (20, 4),  (120, 32),  12, 5, "COM_0,COM_1", "PLM"),
    ("QO_692A",  TEXT, (20, 4),  (120, 32),  20, 13, "COM_0,COM_1", "P"),
    ("QO_705",   TEXT, (20, 4),  (120, 32),  20, 15, "COM_0,COM_1", "P"),
    ("QO_660N",  TEXT, (20, 4),  (120, 32),  12, 5, "COM_0,COM_1", "PLM"),
    ("QO_711R",  TEXT, (20, 4),  (120, 32),  5, 5, "COM_0,COM_1", "PLM"),
    ("QO_711S",  TEXT, (20, 4),  (120, 32),  5, 5, "COM_0,COM_1", "PLM"),
    ("WYL_45",   TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "PLC"),
    ("QO_719",   TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1,COM_2", "PLM"),
    ("QO_716",   TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "P"),
    ("QO_721",   GRAPHIC, (40, 16), (240, 128), 20, 15, "COM_0,COM_1", "PK"),
    ("QO_722",   TEXT, (20, 4),  (120, 32),  5, 0, "COM_0,COM_1", "PLM"),
    ("QO_683AD", TEXT, (20, 4),  (120, 32),  20, 8, "COM_0,COM_1", "P"),
    ("QO_734",   TEXT, (20, 2),  (120, 16),  10, 4, "COM_0,COM_1", "P"),
    ("QO_711Q",  TEXT, (20, 4),  (120, 32),  5, 2, "COM_0,COM_1", "PLM"),
    ("QO_735",   GRAPHIC, (40, 16), (240, 128), 4, 0, "COM_0,COM_1", "PK"),
    ("DUX",      GRAPHIC, (40, 16), (240, 128), 4, 0, "COM_0,COM_1", "PLAK"),
    ("QO_745",   TEXT, (20, 4),  (120, 32),  4, 0, "COM_0,COM_1", "PH"),
    ("QO_670N",  TEXT, (40, 4),  (240, 32),  15, 9, "COM_0,COM_1", "PLM"),
    ("QO_690B",  GRAPHIC, (40, 16), (240, 128), 0, 0, "COM_0,COM_1", "PLCT"),
    ("QO_721R",  GRAPHIC, (40, 16), (240, 128), 20, 16, "COM_0,COM_1", "PK"),
    ("QO_670O",  TEXT, (40, 4),  (240, 32),  17, 11, "COM_0,COM_1", "PLM"),
]

# Names of the front keys of each model, in key-record order (the project's key list is built from the
# same names); the F_ range gives the function-key count.
KEY_NAMES = {
    "NUY_680": "F_1..F_8,C,U,E,L,D,R",
    "NUA_680": "F_1..F_8,C,U,E,L,D,R",
    "NUA_681": "F_1..F_8,C,U,E,L,D,R",
    "NUE_630": "F_1..F_5,ALR,L,R,U,D,C,E",
    "NUA_630": "F_1..F_5,ALR,L,R,U,D,C,E",
    "QO_691": "F_1..F_5,ALR,E,C,U,D,L,R",
    "WYL_31": "U,D,E,C",
    "WYL_33": "U,D,E,C",
    "WYL_35": "U,D,E,C",
    "WYL_37": "U,D,E,C",
    "WYL_41": "U,D,E,C",
    "WYL_41R": "U,D,E,C",
    "WYL_41S": "U,D,E,C",
    "WYL_43": "U,D,E,C",
    "QO_711R": "E,C,U,R,ALR",
    "QO_711S": "E,C,U,R,ALR",
    "QO_711Q": "E,C,U,D,ALR",
    "WYL_41DR": "E,C,U,R",
    "WYL_41DS": "E,C,U,R",
    "WYL_35D": "E,C,U,R",
    "CIL_31D": "E,C,U,R",
    "QO_674D": "E,C,U,R",
    "WYL_43D": "E,C,U,R",
    "WYL_31D": "E,C,U,R",
    "QO_716": "E,C,U,R",
    "QO_745": "E,C,U,R",
    "QO_735": "E,C,U,D",
    "DUX": "E,C,U,D",
    "QO_719": "D,A,B,C",
    "QO_722": "E,U,D,L,R",
    "WYL_45": "E,C,U,R",
    "NUE_780": "F_1..F_12,ALR,L,R,U,D,INF,C,E",
    "HOV_52": "F_1..F_12,ALR,L,R,U,D,INF,C,E",
    "NUA_780": "F_1..F_12,ALR,L,R,U,D,INF,C,E",
    "HOV_58": "F_1..F_12,ALR,E,C,U,D,L,R",
    "HO_610": "F_1..F_6,+-,U,C,L,D,R,7,8,9,4,5,6,1,2,3,0,.,E",
    "HOV_610": "F_1..F_8,ALR,U,+-,C,L,D,R,E,1,2,3,4,5,6,7,8,9,0",
    "NUO_780": "F_1..F_5,K,PRG,C,U,E,+-,.,L,D,R,1,2,3,4,5,6,7,8,9,0",
    "NUY_780": "F_1..F_5,K,PRG,C,U,E,+-,.,L,D,R,1,2,3,4,5,6,7,8,9,0",
    "NUI_780": "F_1..F_10,K,PRG,C,U,E,+-,.,L,D,R,1,2,3,4,5,6,7,8,9,0",
    "NUI_2780": "F_1..F_20,1,2,3,4,5,PRG,K,C,U,E,6,7,8,9,0,.,+-,L,D,R",
    "HO_52": "F_1..F_28,1,2,3,4,5,.,ALR,FLU,U,FRD,PRG,C,6,7,8,9,0,+-,INF,L,D,R,E",
    "HOZ_620": "F_1..F_10,START,STOP,ALR,SHIFT,E,C,U,D,L,R,EDIT,SAVE,SETUP,MAN,MODE,0,1,2,3,4,5,6,7,8,9,+-,.",
    "QO_660S": "F_1..F_4,E,C,U,D,L,R",
    "QO_683P": "F_1..F_4,E,C,U,D,L,R",
    "QO_734": "F_1..F_4,E,C,U,D,L,R",
    "QO_660M": "F_1..F_6,E,C,U,D,L,R",
    "QO_660N": "F_1..F_6,E,C,U,D,L,R",
    "QO_660C": "F_1..F_8,E,C,U,D,L,R",
    "NUA_681D": "F_1..F_8,E,C,U,D,L,R",
    "QO_683D": "F_1..F_3,E,C,U,D,L,R,0,1,2,3,4,5,6,7,8,9,+-",
    "QO_683AD": "F_1..F_3,E,C,U,D,L,R,0,1,2,3,4,5,6,7,8,9,+-",
    "QO_683M": "F_1..F_8,0,9,E,C,U,D,L,R",
    "QO_670": "F_1..F_11,E,C,U,D,ALR",
    "QO_670M": "F_1..F_8,E,C,U,D,L,R",
    "QO_670N": "F_1..F_9,E,C,U,D,L,R",
    "QO_670O": "F_1..F_11,E,C,U,D,L,R",
    "QO_671": "F_1..F_8,E,C,U,D,L,R,ALR",
    "QO_671I": "F_1..F_8,E,C,U,D,L,R,ALR",
    "QO_690R": "F_1..F_8,E,C,U,D,L,R,ALR",
    "QO_671M": "F_1..F_9,E,C,U,D,L,R,ALR",
    "QO_692P": "F_1..F_13,E,C,U,D,L,R,ALR",
    "QO_692A": "F_1..F_13,E,C,U,D,L,R,ALR",
    "QO_705": "F_1..F_16,E,C,U,D",
    "QO_721": "F_1..F_16,E,C,U,D",
    "QO_721R": "F_1..F_16,E,C,U,D",
}

# Program base and program limit of the models' memory (the page image starts 0x200 above the page base).
BIG_PAGES = {"BRE_640", "BRE_760", "QO_686C", "QO_686"}


def page_addr(name, flags):
    if "A" in flags:
        return 0x80C0200
    if "C" in flags:
        return 0x140200
    if name in ("HOV_52", "JA_39", "JA_47", "NUA_630", "NUA_680", "NUA_780") or "M" in flags:
        return 0x18200
    return 0x30200


def memory(name, flags):
    if "A" in flags or name in BIG_PAGES:
        return 4194304
    if "C" in flags:
        return 2097152
    if "P" in flags and "M" not in flags and name not in ("HOV_52", "JA_39", "JA_47", "NUA_630", "NUA_680", "NUA_780"):
        return 1048576
    return 131072


# The protocol names a port can take; the set-up writer turns them into the firmware's PROTO_ symbols.
# A PLC terminal talks to the PC as a slave: entry 2 of its lists, entry 1 with CANopen.
PROTO_PLC = "NO_PROTO,VESTREL,(SLAVE),RTU_MASTER_CMD,OMRON,HL_SLAVE"
PROTO_CAN = "NO_PROTO,(SLAVE),VESTREL,RTU_MASTER_CMD,OMRON"
PROTO_TERM = "(VESTREL),RTU_MASTER_CMD,OMRON,HL_SLAVE,SLAVE,NO_PROTO"
TEXT_SIZES = "D11,D12,D21,D22,D13,D23,D31,D33,D14,D24,D44"

VAR_FORM_TEXT = "INT,INT_0,WORD,HEXA,BIN,FLOAT,ASCII,WORD_64,STR,BIT_STR,TIMER,TIME,DATE,DOW"
VAR_FORM_GRAPH = ("INT,INT_0,WORD,HEXA,BIN,FLOAT,ASCII,WORD_64,STR,BIT_STR,OBJ,BIT_OBJ,TIMER,TIME,DATE,DOW,"
                  "H_ISTO,V_ISTO,SLIDE,GRAPH,GRAPH_XY,GRAPH_GAUSS,TACHI,TACHI_2")


def model_section(m):
    name, disp, (cols, rows), (xp, yp), keys, leds, serial, flags = m
    plc = "P" in flags
    can = "C" in flags
    lines = [f"[Model={name}]"]
    add = lambda k, v: lines.append(f"{k}={v}")
    add("Display", disp)
    add("N_cols", cols)
    add("N_rows", rows)
    add("X_max", xp)
    add("Y_max", yp)
    if disp == NONE:
        add("Keys", "NONE")
        add("Keys_Macro", "NONE")
    elif "T" in flags:
        add("Keys", "TOUCH")
        add("Keys_Macro", "TOUCH")
    else:
        add("Keys", KEY_NAMES[name])
        add("Keys_Macro", KEY_NAMES[name])
    add("Leds", f"LED_1..LED_{leds}" if leds else "NONE")
    if plc:
        many = name in BIG_PAGES or "A" in flags or can
        add("Inputs", "INP_0..INP_23" if not name.startswith("WYL_3") else "INP_0..INP_7")
        add("Outputs", "OUT_0..OUT_15" if not name.startswith("WYL_3") else "OUT_0..OUT_5")
        add("Data", "DATA_0..DATA_4095" if many else "DATA_0..DATA_2047")
        add("Flags", "FLAG_0..FLAG_1023" if many else "FLAG_0..FLAG_511")
        add("Sys", "SYS_0..SYS_255")
        add("Timers", "TMR_0..TMR_63")
        add("Counters", "CNT_0..CNT_31")
        add("Adc", "ADC_0..ADC_3" if name not in ("WYL_31", "WYL_31D", "CIL_31D") else "NONE")
        add("Dac", "DAC_0..DAC_1" if name in ("BRE_760", "BRE_640", "HOV_610", "BRE_610", "DUX") else "NONE")
    else:
        for k in ("Inputs", "Outputs", "Timers", "Counters", "Adc", "Dac"):
            add(k, "NONE")
        add("Data", "DATA_0..DATA_255" if disp != NONE else "NONE")
        add("Flags", "NONE")
        add("Sys", "NONE")
    add("Ricette", "RIC_0..RIC_49" if name == "BRE_610" else "NONE")
    add("Plc", "YES" if plc else "NONE")
    ports = serial.split(",")
    for k in range(4):
        port = f"COM_{k}"
        if port in ports:
            if plc and can:
                add(f"Proto_{k}", PROTO_CAN)
            elif plc:
                add(f"Proto_{k}", PROTO_PLC)
            else:
                add(f"Proto_{k}", PROTO_TERM)
        else:
            add(f"Proto_{k}", "NONE")
    if can:
        add("Proto_CAN", "PROTO_CAN_OPEN,PROTO_CHLORIDE")
    add("Serial", serial)
    attrs = "ENA,IMM,REM,RFS,BOX,IND,INIBIT,RIC,ENG,CAL,OMR_HEX,BW" + (",PWD" if can else "")
    # Port k of the variable editor's list is the project's serial record k + 1, so the COM ports come
    # first in port order; INTERNAL, the terminal's own PLC, after them.
    add("Var_Attr", serial + (",INTERNAL," if plc else ",") + attrs)
    add("Var_Form", VAR_FORM_GRAPH if disp == GRAPHIC else VAR_FORM_TEXT)
    add("Var_Dim", TEXT_SIZES if disp == GRAPHIC else "D11,D12,D21,D22")
    add("Memory", memory(name, flags))
    add("EEprom", 131072 if "C" in flags or "A" in flags else 32768)
    add("Can_Open", "YES" if can else "NO")
    add("CpuARM", "YES" if "A" in flags else "NO")
    add("Ladder_Interpretato", "YES" if "L" in flags else "NO")
    add("Domotica", "YES" if "H" in flags else "NO")
    add("Micro36109", "YES" if "M" in flags else "NO")
    add("DisplayColori", "YES" if "K" in flags else "NO")
    if plc:
        add("Page_Addr", f"0x{page_addr(name, flags):x}")
        # A timer's or counter's variable number is the word address the terminal reads it at, the
        # base of its area: away from the data words, the inputs, outputs and flags that share the
        # numbering, so a number names one operand only.
        interpretato = "L" in flags
        add("TMR_Addr", f"0x{23000 if interpretato else 13000:x}")
        add("CNT_Addr", f"0x{24000 if interpretato else 14000:x}")
    return lines


PROTOCOLS = [
    # name, Var_Area, PLC_Addr, NU_Addr, default baud, Serial (the ports the protocol serves, and the PLC inside)
    ("NO_PROTO", "(DATA),FLAG,INP,OUT,SYS,TMR,CNT", "(0)", "(0)", "19200", ""),
    ("VESTREL", "(DATA),FLAG,INP,OUT,SYS,TMR,CNT", "(1),2,3,4,5,6,7,8,9,10,11,12,13,14,15", "(0),1,2,3,4,5,6,7", "19200",
     "INTERNAL,COM_0,COM_1,COM_2"),
    ("SLAVE", "(DATA),FLAG,INP,OUT,SYS,TMR,CNT", "(0)", "(1),2,3,4,5,6,7,8,9,10,11,12,13,14,15", "19200",
     "COM_0,COM_1,COM_2"),
    ("RTU_MASTER_CMD", "(HR),IR,COIL,DISC", "(1),2,3,4,5,6,7,8,9,10,11,12,13,14,15", "(0)", "19200",
     "INTERNAL,COM_0,COM_1,COM_2"),
    ("OMRON", "(DM),CIO,HR,AR,LR", "(0),1,2,3,4,5,6,7", "(0)", "9600", "COM_0,COM_1,COM_2"),
    ("HL_SLAVE", "(DM),CIO,HR,AR,LR", "(0)", "(0),1,2,3,4,5,6,7", "9600", "COM_0,COM_1,COM_2"),
]
# The CAN baud rates the options offer (the first BAUD_CAN line of the file counts).
BAUD_CAN = "10,20,50,125,250,500,800,1000"
BAUDS = ["1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"]


def offered(items, default):
    # Every value is offered; the item in parentheses after them names the default.
    return ",".join(items) + f",({default})"


def proto_section(p):
    name, area, plc, nu, baud, serial = p
    return [f"[Proto={name}]",
            "Baud=" + offered(BAUDS, baud),
            "Parity=" + offered(["NO_PARITY", "EVEN_PARITY", "ODD_PARITY"], "NO_PARITY"),
            "Bits=" + offered(["7", "8"], "8"),
            "Stops=" + offered(["1", "2"], "1"),
            f"NU_Addr={offered_list(nu)}",
            f"PLC_Addr={offered_list(plc)}",
            f"Var_Area={area}"] + ([f"Serial={serial}"] if serial else [])


def offered_list(text):
    # "(1),2,3" written as "1,2,3,(1)": the default is offered too.
    items = text.split(",")
    default = next(i[1:-1] for i in items if i.startswith("("))
    return offered([i.strip("()") for i in items], default)


# Type word -> display pattern or NONE, then sizes, digits, decimals and attributes.
NUM_ATTR = "ENA,IMM,REM,RFS,BOX,IND,INIBIT,RIC,ENG,CAL,OMR_HEX,PWD"
VAR_ATTR = [
    ("INT", f"NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,DOT0..DOT5,{NUM_ATTR}"),
    ("INT_0", f"NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,DOT0..DOT5,{NUM_ATTR}"),
    ("WORD", f"NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,DOT0..DOT5,{NUM_ATTR}"),
    ("HEXA", "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG8,ENA,IMM,RFS,BOX,IND,INIBIT,RIC,OMR_HEX,PWD"),
    ("BIN", "NONE,BYTE_WIDE,WORD_WIDE,DIG1..DIG16,ENA,IMM,RFS,BOX,IND,INIBIT,RIC,PWD"),
    ("FLOAT", "NONE,FLOAT_WIDE,DOUBLE_WIDE,DIG1..DIG10,DOT0..DOT6,ENA,IMM,REM,RFS,BOX,IND,INIBIT,RIC,PWD"),
    ("ASCII", "NONE,BYTE_WIDE,WORD_WIDE,DIG1..DIG2,ENA,IMM,RFS,BOX,IND,INIBIT,RIC"),
    ("WORD_64", "NONE,DOUBLE_WIDE,DIG1..DIG19,ENA,RFS,BOX,IND,RIC"),
    ("STR", "NONE,BYTE_WIDE,WORD_WIDE,DIG1..DIG40,ENA,IMM,RFS,BOX,IND,INIBIT,RIC,PWD"),
    ("BIT_STR", "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG40,ENA,IMM,RFS,BOX,IND,INIBIT,RIC,PWD"),
    ("OBJ", "NONE,BYTE_WIDE,WORD_WIDE,ENA,RFS,IND,RIC"),
    ("BIT_OBJ", "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,ENA,RFS,IND,RIC"),
    ("TIMER", "000.0,WORD_WIDE,ENA,IMM,RFS,BOX,INIBIT,PWD"),
    ("TIME", "00:00:00,ENA,IMM,RFS,BOX"),
    ("DATE", "00/00/00,ENA,IMM,RFS,BOX"),
    ("DOW", "000,ENA,IMM,RFS,BOX"),
    ("H_ISTO", "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,RFS,IND,ENG,CAL"),
    ("V_ISTO", "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,RFS,IND,ENG,CAL"),
    ("SLIDE", "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,ENA,IMM,RFS,IND,ENG,CAL,PWD"),
    ("GRAPH", "NONE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,RFS,IND,ENG,CAL"),
    ("GRAPH_XY", "NONE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,RFS,IND,ENG,CAL"),
    ("GRAPH_GAUSS", "NONE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,RFS,IND,ENG,CAL"),
    ("TACHI", "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,RFS,IND,ENG,CAL"),
    ("TACHI_2", "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG10,RFS,IND,ENG,CAL"),
]

# Macro: parameter count, two items the program carries without meaning, label count L, PLC-only flag,
# L Italian labels, L labels for every other language. A line needing recipes holds "RIC".
MACROS = [
    ("MAC_NULL", "NONE,0,0,0,0"),
    ("MAC_PAGE", "1,0,0,1,0,Pagina,Page"),
    ("MAC_SETFLG", "1,0,0,1,1,Flag,Flag"),
    ("MAC_RESFLG", "1,0,0,1,1,Flag,Flag"),
    ("MAC_TOGFLG", "1,0,0,1,1,Flag,Flag"),
    ("MAC_SETOUT", "1,0,0,1,1,Uscita,Output"),
    ("MAC_RESOUT", "1,0,0,1,1,Uscita,Output"),
    ("MAC_TOGOUT", "1,0,0,1,1,Uscita,Output"),
    ("MAC_PULSE", "2,0,0,2,1,Uscita,Durata,Output,Time"),
    ("MAC_BSET", "2,0,0,2,0,Indirizzo,Bit,Address,Bit"),
    ("MAC_BCLR", "2,0,0,2,0,Indirizzo,Bit,Address,Bit"),
    ("MAC_BRES", "2,0,0,2,0,Indirizzo,Bit,Address,Bit"),
    ("MAC_TOGGLE", "2,0,0,2,0,Indirizzo,Bit,Address,Bit"),
    ("MAC_WRITE", "2,0,0,2,0,Indirizzo,Valore,Address,Value"),
    ("MAC_ADD", "2,0,0,2,0,Indirizzo,Valore,Address,Value"),
    ("MAC_SUB", "2,0,0,2,0,Indirizzo,Valore,Address,Value"),
    ("MAC_MOVE", "2,0,0,2,0,Sorgente,Destinazione,Source,Destination"),
    ("MAC_PRINT", "1,0,0,1,0,Pagina,Page"),
    ("MAC_LANG", "1,0,0,1,0,Lingua,Language"),
    ("MAC_CLOCK", "0,0,0,0,0"),
    ("MAC_CONTR", "1,0,0,1,0,Contrasto,Contrast"),
    ("MAC_HIS", "0,0,0,0,0"),
    ("MAC_WEEKPRG", "1,0,0,1,0,Programma,Program"),
    ("MAC_SEGMENT", "2,0,0,2,0,Segmento,Valore,Segment,Value"),
    ("MAC_PIPE_0", "2,0,0,2,0,Indirizzo,Valore,Address,Value"),
    ("MAC_PIPE_1", "2,0,0,2,0,Indirizzo,Valore,Address,Value"),
    ("MAC_RECIPE", "1,0,0,1,1,N.RICETTA,RECIPE N."),
]


def constants():
    out = []
    grp = lambda g: out.append(f";{g}=")
    c = lambda n, v: out.append(f"{n}=0x{v:02x}")
    # Port codes first: the main port is also read as a plain key of this section, whose first line wins.
    grp("attribute")
    for i in range(3):
        c(f"COM_{i}", i + 1)
    grp("COM_")
    for i in range(6):
        c(f"COM_{i}", i + 1)
    c("INTERNAL", 0)
    grp("proto")
    for i, p in enumerate(PROTOCOLS):
        c(p[0], i)
    grp("domo_proto")
    c("PROTO_CHLORIDE", 1)
    grp("can_proto")
    c("PROTO_CAN_OPEN", 1)
    grp("parita")
    for i, p in enumerate(("NO_PARITY", "EVEN_PARITY", "ODD_PARITY")):
        c(p, i)
    grp("macro")
    for i, (n, _) in enumerate(MACROS):
        c(n, i)
        if n == "MAC_WEEKPRG":
            c("MAC_WP", i)  # the name the assembler sources use for it
    grp("form")
    for n, v in (("WORD", 0), ("HEXA", 8), ("INT", 16), ("INT_0", 24), ("BIN", 32), ("FLOAT", 40),
                 ("ASCII", 48), ("TIMER", 56), ("TIME", 64), ("DATE", 72), ("DOW", 80), ("WORD_64", 88),
                 ("STR", 96), ("BIT_STR", 104), ("OBJ", 112), ("BIT_OBJ", 120), ("H_ISTO", 128),
                 ("V_ISTO", 136), ("GRAPH", 144), ("TACHI", 152), ("TACHI_2", 160), ("GRAPH_XY", 168),
                 ("GRAPH_GAUSS", 176), ("SLIDE", 184)):
        c(n, v)
    grp("wide")
    for i, n in enumerate(("BYTE_WIDE", "WORD_WIDE", "LONG_WIDE", "DOUBLE_WIDE", "FLOAT_WIDE")):
        c(n, i)
    grp("dimArea")
    for i, n in enumerate(("D11", "D12", "D21", "D22", "D13", "D23", "D31", "D33", "D14", "D24", "D44")):
        c(n, i * 16)
    c("NORM", 0)
    grp("area var")
    for i, n in enumerate(("DATA", "FLAG", "INP", "OUT", "SYS", "TMR", "CNT", "HR", "IR", "COIL", "DISC",
                           "DM", "CIO", "AR", "LR")):
        c(n, i)
    grp("mode")
    for i, n in enumerate(("DRAW", "DEL", "DRAW_FILL", "DEL_FILL", "REVE")):
        c(n, i)
    grp("graphic")
    for i, n in enumerate(("RECTA", "CIRCLE", "PIXEL", "LINE", "WINKEY", "ROUNDRECTA", "WINKEYGRID",
                           "ROUNDKEY", "TEXT", "VAR", "MENU", "KEYS")):
        c(n, i + 1)
    # A picture key's attribute is its shape plus IMAGE, so IMAGE is a bit of its own above the shapes.
    c("IMAGE", 0x40)
    grp("F_KEYS")
    for i in range(1, 41):
        c(f"F_{i}", i)
    grp("KEYS")
    for i in range(1, 52):
        c(f"KEY_{i}", 40 + i)
    return out


def main():
    lines = ["; Terminal catalogue of Parvela: one section per terminal model, then the protocols,",
             "; the variable types, the macros, the firmware constants and the program parameters.",
             "; Written by data/generate/make_catalogue.py; edit the script, not this file.",
             ""]
    for m in MODELS:
        lines += model_section(m) + [""]
    for p in PROTOCOLS:
        lines += proto_section(p) + [""]
    lines += ["[VAR_ATTR]"] + [f"{n}={v}" for n, v in VAR_ATTR] + [""]
    lines += ["[Macro]"] + [f"{n}={v}" for n, v in MACROS] + [""]
    lines += ["[Constants]"] + constants() + [""]
    # The options read the first BAUD_CAN line of the whole file, whatever its section.
    lines += ["[CAN]", "BAUD_CAN=" + BAUD_CAN, ""]
    lines += ["[Parameters]", "MAX_LANG=5", ""]
    with open(OUT, "wb") as f:
        f.write("\r\n".join(lines).encode("cp1252"))


if __name__ == "__main__":
    main()
