       .h8300s
       .include    "pagequ.asm"
       .text

       .ORG    0x000000
       .ASCII  "Set_Up"

       .ORG    0x000010
       .GLOBAL _SET_UP
_SET_UP:
       .long   EXT_VAR_LIST
       .word   0x0073   ; tipo di terminale
       .word   0x0009   ; project parameters
       .word       13   ; PLC execution time
       .word        2   ; N_EXT_VARS
       .word        5   ; EXT_VAR Timer (decimi)
       .word       12   ; COM DELAY
       .word      100   ; COM_T_RECOVER [decimi] recovery from com failure
       .word        0   ; EXT_ALR_COM
       .word        0   ; EXT_ALR_PLC_NODE
       .word   0x0000   ; EXT_ALARM_0
       .word   0x0000   ; EXT_MASK_0
       .word   0x0000   ; EXT_ALARM_1
       .word   0x0000   ; EXT_MASK_1
;
;;;;;;  Com Port Setup  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000080
       .GLOBAL _COM_0_SET
_COM_0_SET:
       .long   9600            ; Baud Rate
       .byte   PROTO_RTU_MASTER   ; Protocol
       .byte   0x07              ; Bits
       .byte   EVEN_PARITY         ; Parity
       .byte   0x02              ; Stop Bit

       .ORG    0x000090
       .GLOBAL _COM_1_SET
_COM_1_SET:
       .long   19200              ; Baud Rate
       .byte   PROTO_VRL_SLAVE    ; Protocol
       .byte   0x08               ; Bits
       .byte   NO_PARITY          ; Parity
       .byte   0x01               ; Stop Bit

       .ORG    0x0000A0
       .GLOBAL _COM_2_SET
_COM_2_SET:
       .long   19200              ; Baud Rate
       .byte   PROTO_VRL_SLAVE    ; Protocol
       .byte   0x08               ; Bits
       .byte   NO_PARITY          ; Parity
       .byte   0x01               ; Stop Bit

;
;;;;;;  Input Filters  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000100
       .GLOBAL _INPUT_FILTERS
_INPUT_FILTERS:
       .byte   0x01         ; Input 0000
       .byte   0x01         ; Input 0001
       .byte   0x01         ; Input 0002
       .byte   0x01         ; Input 0003
       .byte   0x01         ; Input 0004
       .byte   0x03         ; Input 0005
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
       .byte   0x01         ; Input 0024
       .byte   0x01         ; Input 0025
       .byte   0x01         ; Input 0026
       .byte   0x01         ; Input 0027
       .byte   0x01         ; Input 0028
       .byte   0x01         ; Input 0029
       .byte   0x01         ; Input 0030
       .byte   0x01         ; Input 0031
       .byte   0x01         ; Input 0032
       .byte   0x01         ; Input 0033
       .byte   0x01         ; Input 0034
       .byte   0x01         ; Input 0035
       .byte   0x01         ; Input 0036
       .byte   0x01         ; Input 0037
       .byte   0x01         ; Input 0038
       .byte   0x01         ; Input 0039
       .byte   0x01         ; Input 0040
       .byte   0x01         ; Input 0041
       .byte   0x01         ; Input 0042
       .byte   0x01         ; Input 0043
       .byte   0x01         ; Input 0044
       .byte   0x01         ; Input 0045
       .byte   0x01         ; Input 0046
       .byte   0x01         ; Input 0047
       .byte   0x01         ; Input 0048
       .byte   0x01         ; Input 0049
       .byte   0x01         ; Input 0050
       .byte   0x01         ; Input 0051
       .byte   0x01         ; Input 0052
       .byte   0x01         ; Input 0053
       .byte   0x01         ; Input 0054
       .byte   0x01         ; Input 0055
       .byte   0x01         ; Input 0056
       .byte   0x01         ; Input 0057
       .byte   0x01         ; Input 0058
       .byte   0x01         ; Input 0059
       .byte   0x01         ; Input 0060
       .byte   0x01         ; Input 0061
       .byte   0x01         ; Input 0062
       .byte   0x01         ; Input 0063
;
;;;;;;  Timers Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000140
       .GLOBAL _TIMERS_MODE
_TIMERS_MODE:
       .long   0x00020001         ; Timers 
;
;;;;;;  Counters Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000160
       .GLOBAL _COUNTERS_MODE
_COUNTERS_MODE:
       .long   0x80000000         ; Counters 
;
;;;;;;  External Variables  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .ALIGN  2
       .GLOBAL EXT_VAR_LIST
EXT_VAR_LIST:           ; puntatori ad elenco messaggi fissi pagine
       .long   0
       .long   ext_var_001
       .long   ext_var_002

ext_var_001:
       .byte   COM_0       ; Com Port
       .byte   3           ; Node Addr
       .word   120         ; DATA Destination
       .word   0x1234      ; CAN = Index , COM = Ext Addr.
       .byte   0x21        ; WR CMD | RD CMD
       .byte   WORD_WIDE       ; Dim Var

ext_var_002:
       .byte   COM_1       ; Com Port
       .byte   4           ; Node Addr
       .word   0         ; DATA Destination
       .word   0x0007      ; CAN = Index , COM = Ext Addr.
       .byte   0x00        ; Not Used
       .byte   PAGE_RD+BYTE_WIDE      ; Read Page       + Dim Var

