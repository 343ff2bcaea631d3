; set-up
	.h8300s
	.section .text
_SET_UP:
	.byte 0x01
