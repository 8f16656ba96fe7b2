\begin{equation}
\begin{eqnarray}
\begin{displaymath}
\begin{itemize}
\begin{enumerate}
\begin{description}
\item
\item[]
\begin{array}{ll}
\begin{tabular}{|l|l|}
\begin{table}[htb]
\begin{figure}[htb]
\begin{center}
\begin{flushleft}
\begin{flushright}
\begin{quote}
\begin{verbatim}
\begin{minipage}{6cm}
\begin{tabbing}
\begin{thebibliography}{}
\bibitem{}
\begin{abstract}
\begin{veta}
\begin{definicia}
\begin{priklad}
\begin{eqnarray*}
\frac{}{}
\sqrt{}
\sqrt[]{}
\left( \right)
\section{}
\subsection{}
\subsubsection{}
\paragraph{}
\section*{}
\chapter{}
\part{}
\appendix
\label{}
\ref{}
\pageref{}
\cite{}
\footnote{}
\caption{}
\hline
\newline
\documentclass{article}
\usepackage{}
\begin{document}
\end{document}
\title{}
\author{}
\date{\today}
\maketitle
\tableofcontents
\newtheorem{veta}{Veta}
\newcommand{}{}
\renewcommand{}{}
\input{}
\include{}
\newpage
\noindent
\hspace{}
\vspace{}
\bigskip
\medskip
\hfill
\mbox{}
\ldots

\alpha
\beta
\chi
\delta
\epsilon
\phi
\gamma
\eta
\iota
\varphi
\kappa
\lambda
\mu
\nu
\omega
\pi
\theta
\rho
\sigma
\tau
\upsilon
\vartheta
\varpi
\xi
\psi
\zeta
\varepsilon
\varrho
\varsigma
\ell
\aleph
\hbar
\imath
\jmath
\wp
\Re
\Im
\partial
\infty
\nabla
\emptyset
\forall
\exists
\neg
\prime
\angle
\triangle
\bot
\top
\Delta
\surd
\Phi
\Gamma
\Xi
\Psi
\sharp
\clubsuit
\Lambda
\flat
\natural
\Omega
\Pi
\Theta
\spadesuit
\Sigma
\dagger
\Upsilon
\backslash
\ddagger

\leq
\geq
\neq
\equiv
\approx
\sim
\simeq
\cong
\in
\notin
\ni
\subset
\supset
\subseteq
\supseteq
\propto
\ll
\gg
\mid
\parallel
\perp
\prec
\succ
\preceq
\succeq
\models
\vdash
\dashv
\doteq
\asymp
\smile
\frown
\bowtie
\sqsubseteq
\sqsupseteq
\not=
\not\in
\stackrel{}{}
\leftarrow
\rightarrow
\Leftarrow
\Rightarrow
\leftrightarrow
\Leftrightarrow
\to
\gets
\longleftarrow
\longrightarrow
\Longleftarrow
\Longrightarrow
\longleftrightarrow
\Longleftrightarrow
\uparrow
\downarrow
\updownarrow
\Uparrow
\Downarrow
\Updownarrow
\mapsto
\longmapsto
\iff
\nearrow
\searrow
\swarrow
\nwarrow
\hookrightarrow
\hookleftarrow
\rightleftharpoons
\leftharpoonup

\sum_{}^{}
\prod_{}^{}
\int_{}^{}
\oint
\lim_{}
\sup
\inf
\max
\min
\log
\ln
\exp
\sin
\cos
\tan
\cot
\arcsin
\det
\cdot
\times
\div
\pm
\mp
\cup
\cap
\setminus
\circ
\bullet
\oplus
\otimes
\wedge
\vee
\bigcup_{}^{}
\bigcap_{}^{}
\coprod
\hat{}
\bar{}
\vec{}
\dot{}
\ddot{}
\tilde{}
\widehat{}
\widetilde{}
\overline{}
\underline{}
\check{}
\acute{}
\breve{}
\grave{}
\overbrace{}
\underbrace{}
\textbf{}
\textit{}
\textrm{}
\textsf{}
\texttt{}
\textsc{}
\emph{}
\mathbf{}
\mathit{}
\mathrm{}
\mathsf{}
\mathtt{}
\mathcal{}
\small
\large
\Large
\footnotesize
\textsl{}

\documentclass[a4paper,12pt]{article}\usepackage[kamenicky]{inputenc}
\usepackage[T1]{fontenc}\usepackage{lmodern}\usepackage[slovak]{babel}
\begin{document}

\end{document}
y300
matem. farba/klavesy/mat.klav.: 4 4 2 vlnka y (1slo,...5kb2)

 !"#$%&'()*+,-./Ç+å®áüëò†°:ì<=>?@ABCDEFGHIJKLMNOPQRSTUVWXZY£\Ñ^_`abcdefghijklmnopqrstuvwxzy{|}~
 !"#$%&'()*+,-./Ç+à®á©ëò†°:ñ<=>?@ABCDEFGHIJKLMNOPQRSTUVWXZY£\]^_`abcdefghijklmnopqrstuvwxzy{|}~
`!"#$%&'()*+,-./0123456789:;Æ=Ø?@èBÄÖêFGHãJKäM•ïPQ´õÜóVWXùí[\]^_`†báÉÇfgh°jkçm§¢pq™®ü£vwxòë{|}~
;!"#$%&'()*+,-./0123456789:;<=>?@éBÄÖâFGHIJKúM•ßPôûõÜ¶VöXYí[\]^_`ÑbáÉàfghijkåm§ìpî©®üñvÅxyë{|}~


†ÑáÉÇà°çå§¢ìî™©®ü£ñÅòë
èéÄÖêâãäú•ïßô´ûõÜó¶öùí




alpha
approx
arcsin
arccos
arctan
array
author
appendix
abstract
aleph
angle
ast
asymp
acute
amsmath
algebra
algebraickò
aritmetickò
asymptota
axi¢ma
analytickò
absol£tna














































































begin
begin{equation}
begin{eqnarray}
begin{itemize}
begin{enumerate}
begin{description}
begin{array}
begin{tabular}
begin{center}
begin{figure}
begin{table}
begin{document}
begin{veta}
begin{definicia}
begin{priklad}
begin{displaymath}
begin{verbatim}
begin{quote}
beta
bar
bigcup
bigcap
bigskip
bibitem
boldmath
bmod
bot
bullet
baselineskip
bod
body
bijekcia
bin†rny
b†za


































































caption
cdot
cdots
chapter
cite
cos
cosh
cot
coth
csc
cup
cap
cong
circ
centering
cline
chi
clubsuit
celÇ
cyklus
charakteristika















































































delta
det
dim
displaystyle
documentclass
dots
ddots
div
downarrow
ddot
dot
deg
date
dashv
defin°cia
deriv†cia
diferenci†l
diferenci†lna
dìkaz
dìsledok
dimenzia
dok†ëeme
dost†vame
definovan†
deliteånò











































































end
end{equation}
end{eqnarray}
end{itemize}
end{enumerate}
end{description}
end{array}
end{tabular}
end{center}
end{figure}
end{table}
end{document}
end{veta}
end{definicia}
end{priklad}
end{displaymath}
end{verbatim}
end{quote}
emph
epsilon
equiv
eta
exp
exists
emptyset
ell
enumerate
equation
eqnarray
existuje
elipsa
element
exponenci†la



































































frac
footnote
forall
flushleft
flushright
figure
fbox
frown
footnotesize
funkcia
funkcie
funkcion†l
faktori†l
formula






















































































gamma
geq
gcd
gets
grave
geometria
geometrickò
graf
gradient
grupa


























































































hat
hline
hspace
hfill
hbox
hbar
hookrightarrow
huge
hodnota
hodnosü
hyperbola
homomorfizmus
hranica
hustota






















































































item
itemize
int
infty
inf
iota
imath
input
include
integr†l
interval
inverznò
izomorfizmus
identita






















































































jmath
jednotka
jednoznaáne
jadro
jednotkov†































































































kappa
ker
kern
konvergencia
konvergentnò
konverguje
kvadratickò
koeficient
kruënica
krivka
komplexnò
kombin†cia
kontinuum
korene
kladnò





















































































label
lambda
left
leq
ldots
lim
liminf
limsup
log
leftarrow
leftrightarrow
longrightarrow
langle
lceil
lfloor
large
limita
line†rny
lema
logaritmus
lok†lne















































































maketitle
mathbf
mathrm
mathit
mathcal
mathsf
mathtt
max
min
mbox
mid
mapsto
medskip
minipage
models
matica
mnoëina
maximum
minimum
metrika
mocnina
monot¢nny
monot¢nna













































































newcommand
newpage
newline
newtheorem
noindent
nabla
neq
neg
not
nonumber
normalsize
nech
nerovnica
nerovnosü
norma
nekoneáno
nula
nulovò


















































































omega
oint
oplus
otimes
odot
overline
overbrace
oslash
ominus
obor
okolie
ortogon†lny
obvod
obsah
oper†tor
ohraniáen†




















































































par
paragraph
part
partial
phi
psi
prime
prod
propto
parallel
perp
pageref
pagebreak
pmod
prec
preceq
postupnosü
postupnosti
polyn¢m
priamka
parabola
premenn†
predpoklad
plat°
podmnoëina
permut†cia
pravdepodobnosü









































































quad
qquad
quote
quotation
































































































ref
rho
right
rightarrow
renewcommand
rangle
rceil
rfloor
raisebox
rule
rovnica
rovnice
rie®enie
rad
racion†lny
re†lny
rovina
rozdiel
rekurzia
rast£ca
















































































section
subsection
subsubsection
sqrt
sum
sin
sinh
sigma
sec
setminus
sim
simeq
subset
subseteq
supset
supseteq
sup
star
smallskip
small
stackrel
surd
spojit†
spojitosü
spojitò
s£áet
s£áin
s£radnice
symetrickò
skal†r
stred
s£stava




































































tableofcontents
title
today
textbf
textit
textrm
texttt
textsf
textsc
tabular
table
tau
theta
tilde
times
top
triangle
tan
tanh
thebibliography
thanks
tiny
teda
te¢ria
tvrdenie
tangenta
trojuholn°k
transform†cia








































































usepackage
underline
underbrace
uparrow
upsilon
unitlength
uhol
uráitò
uzavretò
uvaëujme


























































































vec
varepsilon
varphi
vartheta
varrho
varsigma
varpi
vee
vdash
vdots
vspace
vfill
verbatim
vbox
veta
vektor
vlastnosü
vzüah
vzdialenosü
vòraz
vòznam
vlastn†














































































wedge
widehat
widetilde









































































































































































































































































































zeta
zobrazenie
z†klad
zlomok
zvy®ok
z†pis
zn†me
z†ver




















































































   
! !
" "
# #
$ $
% %
& &
' '
( (
) )
* *
+ +
, ,
- -
. .
/ /
0 \'e
1 +
2 \v{l}
3 \v{s}
4 \v{c}
5 \v{t}
6 \v{z}
7 \'y
8 \'a
9 \'i
: :
; \^o
< <
= =
> >
? ?
@ @
A A
B B
C C
D D
E E
F F
G G
H H
I I
J J
K K
L L
M M
N N
O O
P P
Q Q
R R
S S
T T
U U
V V
W W
X X
Y Z
Z Y
[ \'u
\ \
] \"a
^ ^
_ _
` `
a a
b b
c c
d d
e e
f f
g g
h h
i i
j j
k k
l l
m m
n n
o o
p p
q q
r r
s s
t t
u u
v v
w w
x x
y z
z y
{ {
| |
} }
~ ~
