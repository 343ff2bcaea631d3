; Firmware equates of the Parvela stand-in images (ours, not the terminal's).
	.h8300s
	.equ	data,0xFFB000
	.equ	flags,0xFFB100
	.equ	inputs,0xFFB200
	.equ	outputs,0xFFB300
	.equ	sys,0xFFB400
	.equ	timer,0xFFB500
	.equ	counter,0xFFB600
	.equ	keys,0xFFB700
	.equ	leds,0xFFB800
	.equ	sys_flags,0xFFB900
	.equ	tim_outs,0xFFBA00
	.equ	cnt_outs,0xFFBB00
	.equ	rx_buf_0,0xFFBC00
	.equ	rx_buf_1,0xFFBD00
	.equ	rx_buf_2,0xFFBE00
	.equ	tx_buf_0,0xFFBF00
	.equ	tx_buf_1,0xFFC000
	.equ	tx_buf_2,0xFFC100
	.equ	push,0xFFC200
	.equ	pop,0xFFC300
	.equ	plc_timer,0xFFC400
	.equ	user_int,0xFFC500
