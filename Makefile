# make run      builds what is needed and starts pisar on the demo document
# make test     builds and runs all tests, also under the sanitizers
# make fuzz     runs the fuzz targets for FUZZ_TIME seconds each
# make install  installs the programs and their data under PREFIX
# make dist     the source tarball pisar-VERSION.tar.gz of the committed tree
# make deb      the Debian package pisar_VERSION_ARCH.deb
BUILD := build
JOBS := $(shell nproc)
# WERROR=ON makes every compiler warning an error (CI builds so).
WERROR ?= OFF
PREFIX ?= /usr/local

.PHONY: all deps run-deps bench-deps configure build programs run install test bench clean sanitize fuzz dist deb

all: build

deps:
	@scripts/install-deps test

run-deps:
	@scripts/install-deps run

# The benchmarks' peers (vim, nano) are installed for make bench only.
bench-deps:
	@scripts/install-deps bench

# Configured every time, so that tools installed since the last run are found.
configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=$(WERROR) >/dev/null

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# The driver works on a copy of the demo in $(BUILD)/run, so that the
# editor's files (the saved document, the backup, the action file, the
# typeset PDF) never land in the repository. The copy is made once, so that
# the next run goes on where the user stopped.
RUN_DIR := $(BUILD)/run

programs: run-deps configure
	cmake --build $(BUILD) -j $(JOBS) --target editor helpview zalom pisar

run: programs
	mkdir -p $(RUN_DIR)
	[ -e $(RUN_DIR)/demo.tex ] || cp data/demo.tex $(RUN_DIR)/
	cd $(RUN_DIR) && ../pisar demo.tex

install: programs
	cmake --install $(BUILD) --prefix $(PREFIX)

# The sanitizer build: everything with AddressSanitizer and UndefinedBehavior-
# Sanitizer, by clang, with the fuzz targets of tests/fuzz. Its tests are the
# unit and scenario tests and a short run of each fuzz target on its corpus
# (FUZZ_SECONDS each, all at once).
SANITIZE_BUILD := $(BUILD)/sanitize
FUZZ_SECONDS := 20
SANITIZER_OPTIONS := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

sanitize: deps
	CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -DSANITIZE=ON -DFUZZ_SECONDS=$(FUZZ_SECONDS) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=$(WERROR) >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

test: build sanitize
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_OPTIONS) ctest --output-on-failure -j $(JOBS)

# make fuzz FUZZ_TIME=600 runs every fuzz target that long, all at once,
# and prints their executions; what they find stays in $(SANITIZE_BUILD)/fuzz.
FUZZ_TIME := 60
fuzz: sanitize
	$(SANITIZER_OPTIONS) tests/fuzz/run $(SANITIZE_BUILD) $(FUZZ_TIME)

bench: bench-deps build
	bench/run $(BUILD)

clean:
	rm -rf $(BUILD)

# make dist: the source tarball of the committed tree, named with the
# version that CMakeLists.txt gives (the one place it is kept).
VERSION := $(shell grep -m1 -o 'latex_editor_suite VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
dist:
	git archive --format=tar.gz --prefix=pisar-$(VERSION)/ -o pisar-$(VERSION).tar.gz HEAD
	@echo pisar-$(VERSION).tar.gz

# make deb: pisar_VERSION_ARCH.deb, from a build of its own installed under
# /usr as Debian lays a package out.
DEB_BUILD := $(BUILD)/deb
deb: run-deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DDEBIAN_PACKAGE=ON >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS) --target editor helpview zalom pisar
	cd $(DEB_BUILD) && cpack -G DEB >/dev/null
	cp $(DEB_BUILD)/pisar_*.deb .
	@ls pisar_*.deb
