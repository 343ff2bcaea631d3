cd /srv/parvela/Model Folder/
del *.err
set fetool=\bin\m91
set inc911=\bin\m91\lib\911\include
set lib911=\bin\m91\lib\911
set opt911=\bin\m91\lib\911
\bin\m91\bin\fasm911s obj\globals.asm -o obj\globals.obj -f obj\qo_686.opa
\bin\m91\bin\fcc911s plc.c -o obj\plc.obj -f obj\qo_686.opc
\bin\m91\bin\flnk911s -f obj\plc_686.opl
\bin\m91\bin\f2ms -f obj\plc_686.opv
..\h8300-as setup.asm -o obj\setup.obj
..\h8300-ld obj\setup.obj -o obj\setup.s20 -T obj\setup.lnk --oformat srec --relax -Map setup.map
..\mellis obj\setup.s20 obj\plc.s20 obj\user.s20 -8
..\h8300-as pages.asm -o obj\pages.obj
..\h8300-ld obj\pages.obj -o obj\pages.s20 -T obj\pages.lnk --oformat srec --relax -Map pages.map
..\mellis obj\pages.s20 obj\user.s20 user.s20
