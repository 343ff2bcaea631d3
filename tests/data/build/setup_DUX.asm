       .h8300s
       .include    "pagequ.asm"
       .text

       .ORG    0x000000
       .ASCII  "Set_Up"

       .ORG    0x000010
       .GLOBAL _SET_UP
_SET_UP:
       .long   EXT_VAR_LIST
       .byte   45   ; tipo di terminale
       .byte   0    ; MODE (PLC = 0 or TERMINAL = 1)
       .word   0x0000   ; project parameters
       .word       10   ; PLC execution time
       .word   0       ; WR INI DATA Enable [DATA]
       .word   0       ; WR FIN DATA Enable [DATA]
       .word   300       ; Time Password [sec]
       .byte   COM_1    ; MODE_TERM: main PLC COM port
       .byte   1        ; MODE_TERM: main PLC node asdress
       .word   0        ; MODE_TERM: base address
       .word SIMUL_CFG  ; Simulator
;
;;;;;;  Com Port Setup  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000100
       .GLOBAL _COM_0_SET
_COM_0_SET:
       .long   19200            ; Baud Rate
       .byte   PROTO_VRL_SLAVE   ; Protocol
       .byte   0x08              ; Bits
       .byte   NO_PARITY         ; Parity
       .byte   0x01              ; Stop Bit
       .byte   0x00              ; Master Delay
       .byte   0x00              ; Slave  Delay
       .byte      100            ; COM_T_RECOVER [decimi] recovery from com failure
       .byte        5            ; EXT_VAR Timer COM 0 (decimi)
       .word        0            ; N_EXT_VARS_0
       .word   0x00              ; KEY_ADDR_0
       .byte   0x00              ; KEY_PLC_NODE_0

       .ORG    0x000120
       .GLOBAL _COM_1_SET
_COM_1_SET:
       .long   9600            ; Baud Rate
       .byte   PROTO_OMR_MASTER   ; Protocol
       .byte   0x08              ; Bits
       .byte   ODD_PARITY         ; Parity
       .byte   0x01              ; Stop Bit
       .byte   0x00              ; Master Delay
       .byte   0x00              ; Slave  Delay
       .byte      100            ; COM_T_RECOVER [decimi] recovery from com failure
       .byte        7            ; EXT_VAR Timer COM 1 (decimi)
       .word        2            ; N_EXT_VARS_1
       .word   0x00              ; KEY_ADDR_1
       .byte   0x00              ; KEY_PLC_NODE_1

;
;;;;;;  Input Filters  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x001000
       .GLOBAL _INPUT_FILTERS
_INPUT_FILTERS:
       .byte   0x01         ; Input 0000
       .byte   0x01         ; Input 0001
       .byte   0x01         ; Input 0002
       .byte   0x01         ; Input 0003
       .byte   0x01         ; Input 0004
       .byte   0x01         ; Input 0005
       .byte   0x01         ; Input 0006
       .byte   0x01         ; Input 0007
       .byte   0x01         ; Input 0008
       .byte   0x01         ; Input 0009
       .byte   0x01         ; Input 0010
       .byte   0x01         ; Input 0011
       .byte   0x01         ; Input 0012
       .byte   0x01         ; Input 0013
       .byte   0x01         ; Input 0014
       .byte   0x01         ; Input 0015
       .byte   0x01         ; Input 0016
       .byte   0x01         ; Input 0017
       .byte   0x01         ; Input 0018
       .byte   0x01         ; Input 0019
       .byte   0x01         ; Input 0020
       .byte   0x01         ; Input 0021
       .byte   0x01         ; Input 0022
       .byte   0x01         ; Input 0023
;
;;;;;;  Timers Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x001400
       .GLOBAL _TIMERS_MODE
_TIMERS_MODE:
       .byte   0x00         ; Timer 000..007
       .byte   0x00         ; Timer 008..015
       .byte   0x00         ; Timer 016..023
       .byte   0x00         ; Timer 024..031
       .byte   0x00         ; Timer 032..039
       .byte   0x00         ; Timer 040..047
       .byte   0x00         ; Timer 048..055
       .byte   0x00         ; Timer 056..063
;
;;;;;;  Counters Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x001420
       .GLOBAL _COUNTERS_MODE
_COUNTERS_MODE:
       .byte   0x00         ; Counter 000..007
       .byte   0x00         ; Counter 008..015
       .byte   0x00         ; Counter 016..023
       .byte   0x00         ; Counter 024..031
;
;;;;;;  External Variables  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .ALIGN  2
       .GLOBAL EXT_VAR_LIST
EXT_VAR_LIST:           ; puntatori ad elenco messaggi fissi pagine
       .long   EXT_VARS_0
       .long   EXT_VARS_1
       .long   EXT_VARS_2
       .long   EXT_VARS_3
       .long   EXT_VARS_4
       .long   EXT_VARS_5
;
;;;;;;  External Variables COM 0 ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL EXT_VARS_0
EXT_VARS_0:
;
;;;;;;  External Variables COM 1 ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL EXT_VARS_1
EXT_VARS_1:

       .long   0
       .long   ext_1_001
       .long   ext_1_002

       .GLOBAL   ext_1_001
ext_1_001:
       .byte   2           ; Node Addr
       .byte   0x00        ; Not Used
       .word   1         ; DATA Destination
       .word   0x0064      ; CAN = Index , COM = Ext Addr.
       .byte   0x00        ; Not Used
       .byte   CNT_RD+WORD_WIDE       ; Read  Continue  + Dim Var

       .GLOBAL   ext_1_002
ext_1_002:
       .byte   2           ; Node Addr
       .byte   0x00        ; Not Used
       .word   3         ; DATA Destination
       .word   0x0065      ; CAN = Index , COM = Ext Addr.
       .byte   0x00        ; Not Used
       .byte   INI_RD+LONG_WIDE       ; Initial Reading + Dim Var
;
;;;;;;  External Variables COM 2 ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL EXT_VARS_2
EXT_VARS_2:
;
;;;;;;  External Variables COM 3 ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL EXT_VARS_3
EXT_VARS_3:
;
;;;;;;  External Variables COM 4 ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL EXT_VARS_4
EXT_VARS_4:
;
;;;;;;  External Variables COM 5 ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .GLOBAL EXT_VARS_5
EXT_VARS_5:

