       .h8300s
       .include    "pagequ.asm"
       .text

       .ORG    0x000000
       .ASCII  "Set_Up"

       .ORG    0x000010
       .GLOBAL _SET_UP
_SET_UP:
       .long   EXT_VAR_LIST
       .word   0x0033   ; tipo di terminale
       .word   0x0000   ; project parameters
       .word       10   ; PLC execution time
       .word        1   ; N_EXT_VARS
       .word        5   ; EXT_VAR Timer (decimi)
       .word        0   ; COM DELAY
       .word      100   ; COM_T_RECOVER [decimi] recovery from com failure
       .word        0   ; EXT_ALR_COM
       .word        0   ; EXT_ALR_PLC_NODE
       .word   0x0000   ; EXT_ALARM_0
       .word   0x0000   ; EXT_MASK_0
       .word   0x0000   ; EXT_ALARM_1
       .word   0x0000   ; EXT_MASK_1
       .word   0        ; RX Delay RS 485
       .word   0       ; WR INI DATA Enable [DATA]
       .word   0       ; WR FIN DATA Enable [DATA]
;
;;;;;;  Com Port Setup  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000100
       .GLOBAL _COM_0_SET
_COM_0_SET:
       .long   19200            ; Baud Rate
       .byte   PROTO_INTERNAL   ; Protocol
       .byte   0x08              ; Bits
       .byte   NO_PARITY         ; Parity
       .byte   0x01              ; Stop Bit
       .word   0x00              ; Offset Read Address

       .ORG    0x000110
       .GLOBAL _COM_1_SET
_COM_1_SET:
       .long   19200              ; Baud Rate
       .byte   PROTO_VRL_SLAVE    ; Protocol
       .byte   0x08               ; Bits
       .byte   NO_PARITY          ; Parity
       .byte   0x01               ; Stop Bit
       .word   0x0000           ; Offset Read Address

       .ORG    0x000120
       .GLOBAL _COM_2_SET
_COM_2_SET:
       .long   19200              ; Baud Rate
       .byte   PROTO_VRL_SLAVE    ; Protocol
       .byte   0x08               ; Bits
       .byte   NO_PARITY          ; Parity
       .byte   0x01               ; Stop Bit
       .word   0x0000           ; Offset Read Address

;
;;;;;;  Input Filters  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000200
       .GLOBAL _INPUT_FILTERS
_INPUT_FILTERS:
       .byte   2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2      ; Filtri d'Ingresso 0..15
       .byte   2,2,2,2,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 16..31
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 32..47
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 48..63
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 64..79
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 80..95
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 96..111
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 112..127
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 128..143
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 144..159
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 160..175
       .byte   1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1      ; Filtri d'Ingresso 176..191
;
;;;;;;  Timers Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000300
       .GLOBAL _TIMERS_MODE
_TIMERS_MODE:
       .byte   0x08       ; Timers 0..7
       .byte   0x00       ; Timers 8..15
       .byte   0x00       ; Timers 16..23
       .byte   0x40       ; Timers 24..31
;
;;;;;;  Counters Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000320
       .GLOBAL _COUNTERS_MODE
_COUNTERS_MODE:
       .byte   0x00       ; Counters 0..7
       .byte   0x00       ; Counters 8..15
       .byte   0x00       ; Counters 16..23
       .byte   0x00       ; Counters 24..31
;
;;;;;;  DOMOTICA Networks -WEX-  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;

       .ORG    0x000340
       .GLOBAL _WEX_NETWORK
WEX_NETWORK:
       .long   19200       ; Baud
       .byte   0x00        ; Protocol
       .byte   0x04        ; Number of Nodes
WEX_NODES:
       .byte   0x00,0x00  ; Node Unused
       .byte   0x01,0x03  ; Node 01, Type - Enable : TRV_091G - 1^ Part
       .byte   0x02,0x03  ; Node 02, Type - Enable : TRV_091G - 2^ Part
       .byte   0x00,0x00  ; Node 03, Type - NOT Enable
       .byte   0x04,0x0C  ; Node 04, Type - Enable
       .byte   0x00,0x00  ; Node 05, Type
       .byte   0x00,0x00  ; Node 06, Type
       .byte   0x00,0x00  ; Node 07, Type
       .byte   0x00,0x00  ; Node 08, Type
       .byte   0x00,0x00  ; Node 09, Type
       .byte   0x00,0x00  ; Node 10, Type
       .byte   0x00,0x00  ; Node 11, Type
       .byte   0x00,0x00  ; Node 12, Type
       .byte   0x00,0x00  ; Node 13, Type
       .byte   0x00,0x00  ; Node 14, Type
       .byte   0x00,0x00  ; Node 15, Type
       .byte   0x00,0x00  ; Node 16, Type
       .byte   0x00,0x00  ; Node 17, Type
       .byte   0x00,0x00  ; Node 18, Type
       .byte   0x00,0x00  ; Node 19, Type
       .byte   0x00,0x00  ; Node 20, Type
       .byte   0x00,0x00  ; Node 21, Type
       .byte   0x00,0x00  ; Node 22, Type
       .byte   0x00,0x00  ; Node 23, Type
       .byte   0x00,0x00  ; Node 24, Type
       .byte   0x00,0x00  ; Node 25, Type
       .byte   0x00,0x00  ; Node 26, Type
       .byte   0x00,0x00  ; Node 27, Type
       .byte   0x00,0x00  ; Node 28, Type
       .byte   0x1D,0x06  ; Node 29, Type DISPLAY 
       .byte   0x00,0x00  ; Node 30, Type
       .byte   0x00,0x00  ; Node 31, Type
       .byte   0x00,0x00  ; Node 32, Type
;
;;;;;;  External Variables  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;
       .ALIGN  2
       .GLOBAL EXT_VAR_LIST
EXT_VAR_LIST:           ; puntatori ad elenco messaggi fissi pagine
       .long   0
       .long   ext_var_001

ext_var_001:
       .byte   COM_0       ; Com Port
       .byte   1           ; Node Addr
       .word   7         ; DATA Destination
       .word   0x0102      ; Indirizzo da Leggere/Scrivere
       .byte   0x03        ; Not Used
       .byte   CNT_RD+BYTE_WIDE       ; Read  Continue  + Dim Var

